#pragma once

// Owns one socket descriptor and closes it when it goes. -1 means no socket. The
// waits on it live here, so callers above the socket library never touch the
// descriptor themselves.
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

    // Wait at most `timeoutMs` until the socket can be read (data, the peer's end or
    // an error) or written (a pending connect has finished, well or not); true when
    // it can. Without a socket nothing can become ready: the call waits the whole
    // time and answers false, so a loop may wait on a socket that may be gone.
    bool WaitReadable(int timeoutMs) const;
    bool WaitWritable(int timeoutMs) const;
    // The socket's pending error (the outcome of a connect, say), which the call
    // clears; 0 when there is none or no socket.
    int TakeError() const;

protected:
    // Closes the current descriptor (if any) and keeps the new one.
    void Reset(int handle = -1);

private:
    bool Wait(short events, int timeoutMs) const;

    int handle_ = -1;
};
