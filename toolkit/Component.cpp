/*
 * Builds a tree of owned components, in which adoption order decides both the order of destruction
 * and which match a name search returns.
 */
#include "toolkit/Component.h"

namespace toolkit {

TComponent::~TComponent() {
    while (!components_.empty())
        components_.pop_back();
}

void TComponent::AdoptComponent(std::unique_ptr<TComponent> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (const auto& component : components_) {
        if (component->Name() == name)
            return component.get();
        // A component's descendants come before its next sibling, so with duplicate names the
        // first in depth-first order wins.
        if (TComponent* found = component->FindComponent(name))
            return found;
    }
    return nullptr;
}

} // namespace toolkit
