#pragma once

// What the game-data formulas need of a space object: its kind value. The space
// objects implement it; the formulas only read it.
class HasObjectKind {
public:
    virtual ~HasObjectKind() = default;
    virtual int GetObjectKind() const = 0;
};
