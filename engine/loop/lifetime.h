// Lifetime: a token its owner ends (by End or by going); callbacks bound to it do nothing after
// that. The owner ends it on its own thread; bound callbacks may be copied and dropped on any
// thread but must be called on the owner's thread, which is what makes the check sufficient.
#pragma once

#include <memory>
#include <utility>

namespace engine {

// A weak view of one lifetime, for binding callbacks away from the owner's thread. Copyable.
class LifetimeRef {
  public:
    LifetimeRef() = default;

    // `callback` wrapped to run only while the lifetime lasts; after its end the wrapper returns
    // without calling it. The wrapper keeps no part of the owner alive.
    template <class F>
    auto Bind(F callback) const {
        return [weak = token, callback = std::move(callback)](auto&&... args) mutable {
            if (!weak.expired())
                callback(std::forward<decltype(args)>(args)...);
        };
    }
    // True once the lifetime has ended (or for a default-made reference). Owner's thread only.
    bool Ended() const { return token.expired(); }

  private:
    friend class Lifetime;
    explicit LifetimeRef(std::weak_ptr<const int> t) : token(std::move(t)) {}
    std::weak_ptr<const int> token;
};

// Components hold one (see Component::Post); objects outside a scene that hand callbacks to
// services which may call back after them (an ad network's load completion) hold one too.
class Lifetime {
  public:
    Lifetime() = default;
    ~Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeRef Ref() {
        if (!token)
            token = std::make_shared<const int>(0);
        return LifetimeRef(token);
    }
    template <class F>
    auto Bind(F callback) {
        return Ref().Bind(std::move(callback));
    }
    // Every callback bound so far does nothing from now on; callbacks bound later are live.
    void End() { token.reset(); }

  private:
    std::shared_ptr<const int> token;
};

}  // namespace engine
