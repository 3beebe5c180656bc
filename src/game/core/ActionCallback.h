#pragma once

#include <any>
#include <functional>
#include <type_traits>

namespace game {

// A listener of the event bus: takes the event's boxed value (an empty any when
// the event carries none; ints travel as int) and returns nothing.
//
// Two callbacks are equal when they call the same method on the same object, so
// a listener can take back a registration by binding again instead of keeping
// the callback it added. A callback is three pointers: no allocation, cheap to copy.
class ActionCallback {
 public:
  using Function = void (*)(const std::any& param);

  constexpr ActionCallback() = default;

  // Calls (target->*Method)(param), or (target->*Method)() for a method that
  // takes nothing. A null target gives an empty callback. Bind and unbind
  // through the same pointer type: the class is part of the identity.
  template <auto Method, class T>
  static ActionCallback Bind(T* target) {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind takes a member function");
    static_assert(
        std::is_invocable_v<decltype(Method), T*, const std::any&> || std::is_invocable_v<decltype(Method), T*>,
        "the method must take (const std::any&) or nothing");
    ActionCallback callback;
    if (target == nullptr) return callback;
    callback.target_ = const_cast<void*>(static_cast<const void*>(target));
    callback.thunk_ = &CallMember<Method, T>;
    return callback;
  }

  // Calls a free or static function. A null function gives an empty callback.
  static ActionCallback FromFunction(Function function) {
    ActionCallback callback;
    if (function == nullptr) return callback;
    callback.function_ = function;
    callback.thunk_ = &CallFunction;
    return callback;
  }

  // An empty callback does nothing.
  void operator()(const std::any& param = {}) const {
    if (thunk_ != nullptr) thunk_(*this, param);
  }

  explicit operator bool() const { return thunk_ != nullptr; }
  bool operator==(const ActionCallback& other) const = default;

 private:
  // One thunk per (method, class): its address stands for the method.
  using Thunk = void (*)(const ActionCallback& self, const std::any& param);

  template <auto Method, class T>
  static void CallMember(const ActionCallback& self, const std::any& param) {
    T* target = static_cast<T*>(self.target_);
    if constexpr (std::is_invocable_v<decltype(Method), T*, const std::any&>) {
      std::invoke(Method, target, param);
    } else {
      std::invoke(Method, target);
    }
  }

  static void CallFunction(const ActionCallback& self, const std::any& param) { self.function_(param); }

  void* target_ = nullptr;
  Function function_ = nullptr;
  Thunk thunk_ = nullptr;
};

}  // namespace game
