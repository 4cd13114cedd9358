#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace KestroCatServer {

// Hands functions to one io thread, many per wake-up instead of one post each: what is sent
// while the thread has not yet taken the earlier ones rides along with them, and what a
// thread sends while it holds a Mailbox::Hold (the storage's completions of one batch) goes
// out when the hold ends, one post per mailbox. Functions run on the io thread in the order
// they were sent. Send may be called from any thread.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    // Runs a function on the io thread (asio::post to its io_context).
    using Post = std::function<void(std::function<void()>)>;

    static std::shared_ptr<Mailbox> Make(Post post);

    void Send(std::function<void()> fn);

    // While one lives on a thread, that thread's sends wait and go out as it ends. Holds do
    // not nest (an inner one does nothing).
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        bool _outer;
        std::vector<std::shared_ptr<Mailbox>> _held;
        friend class Mailbox;
    };

private:
    explicit Mailbox(Post post) : _post(std::move(post)) {}
    // With _mutex held: posts a drain unless one is on its way.
    void PostLocked();
    void Drain();

    const Post _post;
    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running; // the io thread's, reused
    bool _posted = false;                        // a drain is on its way to the io thread
    Hold* _heldBy = nullptr;                     // the hold that posts this mailbox when it ends
};

} // namespace KestroCatServer
