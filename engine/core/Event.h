#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks wired up by scene builders (a button's onClick, a
// toggle's onValueChanged). Listeners may add or remove listeners, including
// themselves, while the event is being invoked: removed ones are skipped from
// then on, added ones first run on the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener fn) {
    int id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
    return id;
  }

  void RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return;
      }
  }

  void RemoveAllListeners() {
    for (auto& e : entries_)
      e->live = false;
    entries_.clear();
  }

  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) const {
    // A snapshot keeps iteration valid whatever the listeners do to the list.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->live) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine
