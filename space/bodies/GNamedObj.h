#pragma once

#include "space/GObj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RichTextSprite;

// A space object with a floating text label centred under it: ships show their
// captain, beacons their message, warp tunnels their destination. The object owns
// the label. The label is hidden for a cloaked object the player cannot see, for the
// player's own ship and while the player's ship is in warp; clicks on the label hit
// the object. Without a session nothing hides the label but the cloak, which then
// hides it from everyone (no module shows it).
class GNamedObj : public GObj {
public:
    static constexpr uint32_t kLabelColor = 0xC7C7C7;

    GNamedObj(int32_t labelWidth, int32_t labelHeight, const std::string& fontName, int32_t fontSize, bool flag);
    ~GNamedObj() override;
    GNamedObj(const GNamedObj&) = delete;
    GNamedObj& operator=(const GNamedObj&) = delete;

    // The label's colour and text; the text passes the word filter when the player
    // has it on.
    void SetLabel(const std::string& text, uint32_t color);
    virtual void SetLabelColor(uint32_t color);
    uint32_t GetLabelColor() const;
    virtual bool IsLabelVisible() const;
    virtual RichTextSprite* GetLabel() const { return label_.get(); }
    int32_t GetLabelWidth() const { return labelWidth_; }
    // Where the label is drawn: centred under the object's drawn picture.
    void GetLabelPosition(int32_t& x, int32_t& y) const;
    void RenderLabel();
    // The construction flag of the label (kept for the toolkit's label forms).
    bool GetLabelFlag() const { return flag_; }

    std::string GetTypeName() const override;
    void DrawToScreen() override;
    // The named object and the warp tunnel; every other kind keys its own drawing.
    bool AddDrawnKey(Brisk::PictureKey& key) const override;
    // The same kinds: the label's rectangle when it shows, then the plain object's.
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const override;
    Brisk::Rect GetHitRect(bool enlarge) const override;
    void RestoreSurfaces() override;

protected:
    // The object drawn without its label.
    void DrawWithoutLabel();
    // The key of DrawToScreen: the label when it shows, then the plain object.
    bool AddNamedDrawnKey(Brisk::PictureKey& key) const;
    // What a text label's drawing reads besides the place its owner gives it.
    static void AddLabelKey(const RichTextSprite& label, Brisk::PictureKey& key);
    // The areas of DrawToScreen: the label's rectangle at its place when it shows,
    // then the plain object's.
    void AddNamedDrawnAreas(std::vector<Brisk::Rect>& areas) const;
    // A text label drawn with its top left corner at (x, y), inside the clip rectangle.
    void AddLabelArea(const RichTextSprite& label, int32_t x, int32_t y, std::vector<Brisk::Rect>& areas) const;

private:
    std::unique_ptr<RichTextSprite> label_;
    int32_t labelWidth_;
    bool flag_;
};
