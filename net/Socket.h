#pragma once

// Owns one socket descriptor and closes it when it goes. -1 means no socket.
class Socket {
public:
    Socket() = default;
    explicit Socket(int handle)
        : handle_(handle)
    {
    }
    virtual ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Handle() const { return handle_; }
    bool IsValid() const { return handle_ >= 0; }

protected:
    // Closes the current descriptor (if any) and keeps the new one.
    void Reset(int handle = -1);

private:
    int handle_ = -1;
};
