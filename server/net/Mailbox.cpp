/*
 * Queues functions under a mutex and wakes the io thread with at most one drain on its way per
 * mailbox. Send posts that drain itself, or, when its thread has an open Hold, registers the
 * mailbox there so that the hold's destructor posts it. Drain then takes the whole queue and runs
 * it in order.
 */
#include "server/net/Mailbox.h"

#include <spdlog/spdlog.h>

namespace KestroCatServer {

namespace {

thread_local Mailbox::Hold* CurrentHold = nullptr;

} // namespace

std::shared_ptr<Mailbox> Mailbox::Make(Post post) {
    return std::shared_ptr<Mailbox>(new Mailbox(std::move(post)));
}

void Mailbox::Send(std::function<void()> fn) {
    Hold* hold = CurrentHold;
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(fn));
    if (hold != nullptr) {
        // The first holding thread to send takes the mailbox; a second holding thread only
        // appends, so one hold ends up posting for both.
        if (_heldBy == nullptr) {
            _heldBy = hold;
            hold->_held.push_back(shared_from_this());
        }
        return;
    }
    if (_heldBy == nullptr) {
        PostLocked();
    }
    // else the holding thread posts it soon, this function with the others
}

void Mailbox::PostLocked() {
    if (_posted || _pending.empty()) {
        return;
    }
    _posted = true;
    _post([self = shared_from_this()] { self->Drain(); });
}

void Mailbox::Drain() {
    {
        std::lock_guard lock(_mutex);
        // Taking the queue out under the lock lets the functions run without it, so one of them
        // may call Send again; with _posted already false, that send gets a new drain.
        _running.swap(_pending);
        _posted = false;
    }
    for (auto& fn : _running) {
        try {
            fn();
        } catch (const std::exception& e) {
            spdlog::error("socket: a handed-over function failed: {}", e.what());
        }
    }
    _running.clear();
}

Mailbox::Hold::Hold() : _outer(CurrentHold == nullptr) {
    if (_outer) {
        CurrentHold = this;
    }
}

Mailbox::Hold::~Hold() {
    if (!_outer) {
        return;
    }
    CurrentHold = nullptr;
    for (auto& mailbox : _held) {
        std::lock_guard lock(mailbox->_mutex);
        mailbox->_heldBy = nullptr;
        try {
            mailbox->PostLocked();
        } catch (const std::exception& e) {
            spdlog::error("socket: handing answers over failed: {}", e.what());
        }
    }
}

} // namespace KestroCatServer
