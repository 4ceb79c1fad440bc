/*
 * Both ends of an operation's channel hold one ChannelState; each end clears its own alive flag
 * under the mutex, so the other end can see that it is gone.
 */
#include "sdk/src/dds/operation/event_channel.hpp"

namespace corvane_sdk::dds::operation {

EventChannel EventChannel::create() {
  auto state = std::make_shared<detail::ChannelState>();
  return EventChannel{EventSender(state), EventReceiver(state)};
}

bool EventSender::send(ApiOperationEvent event) const {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->receiver_alive) return false;
    state_->queue.push_back(std::move(event));
  }
  // The notify comes after the lock is released, so the woken receiver can take the mutex at once.
  state_->waiter.notify();
  return true;
}

void EventSender::close() noexcept {
  if (!state_) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->sender_alive = false;
  }
  state_->waiter.notify();
  // Resetting state_ makes any later close, such as the destructor after a move-assign, do
  // nothing.
  state_.reset();
}

EventReceiver::~EventReceiver() {
  if (!state_) return;
  std::deque<ApiOperationEvent> dropped;  // freed outside the lock
  std::lock_guard lock(state_->mutex);
  state_->receiver_alive = false;
  dropped.swap(state_->queue);
}

EventReceiver::Polled EventReceiver::try_receive() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->queue.empty()) {
    ApiOperationEvent event = std::move(state_->queue.front());
    state_->queue.pop_front();
    return event;
  }
  // The queue is drained before Closed is reported, so events sent before the close are still
  // delivered.
  if (!state_->sender_alive) return Closed{};
  return Empty{};
}

}  // namespace corvane_sdk::dds::operation
