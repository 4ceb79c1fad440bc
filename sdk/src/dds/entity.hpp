// An owned Cyclone DDS entity handle. Deleting an entity also deletes its children (a participant
// takes its publisher, subscriber, topics, writers and readers with it), so owners only need to
// keep the handles they use and drop them in reverse order of creation. In a process forked after
// DDS started, an inherited entity is left alone: deleting it would wait for the DDS library's
// threads, which did not survive the fork.
#pragma once

#include <dds/dds.h>

#include <utility>

#include "sdk/src/runtime/fork_guard.hpp"

namespace corvane_sdk::dds {

class Entity {
 public:
  Entity() = default;
  explicit Entity(dds_entity_t h) noexcept : h_(h) {}
  Entity(Entity&& o) noexcept : h_(std::exchange(o.h_, 0)) {}
  Entity& operator=(Entity&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, 0);
    }
    return *this;
  }
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity() { reset(); }

  dds_entity_t get() const { return h_; }
  // Gives up ownership; the entity then lives until its parent is deleted.
  dds_entity_t release() { return std::exchange(h_, 0); }
  void reset() {
    if (h_ > 0 && !runtime::in_forked_child()) dds_delete(h_);
    h_ = 0;
  }

 private:
  dds_entity_t h_ = 0;
};

}  // namespace corvane_sdk::dds
