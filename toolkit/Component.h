#pragma once

#include "toolkit/Events.h"
#include "toolkit/Scale.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A named part of a window. An owner destroys the components it owns, the last created first,
// and finds them by name.
class TComponent : public TObject {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    TComponent* Owner() const { return owner_; }

    // Takes `component` into this owner's keeping and returns it.
    template <class Component> Component* Adopt(std::unique_ptr<Component> component) {
        Component* adopted = component.get();
        AdoptComponent(std::move(component));
        return adopted;
    }

    // The component of that name among those this one owns, directly or through its
    // components; null when there is none or when it is of another type.
    TComponent* FindComponent(std::string_view name) const;
    template <class Component> Component* FindComponent(std::string_view name) const {
        return dynamic_cast<Component*>(FindComponent(name));
    }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // Called on each component of a window once its layout is loaded and scaled by `scale`,
    // and again each time it is scaled anew.
    virtual void Loaded(const LayoutScale& scale) { (void)scale; }

    TComponent* Component(int index) const { return components_[index].get(); }

private:
    void AdoptComponent(std::unique_ptr<TComponent> component);

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
};

} // namespace toolkit
