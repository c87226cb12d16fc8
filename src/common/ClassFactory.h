#pragma once
#include "engine/core/Error.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A fixed table of the classes that may be made from a name read from a file: a name
// outside the table is an error, so a saved file can never choose what is built.
template <class Base>
class ClassFactory {
public:
    using Maker = std::function<std::shared_ptr<Base>()>;

    // `kind` names the family in the error text ("quest", "challenge").
    ClassFactory(std::string kind, std::vector<std::pair<std::string, Maker>> makers)
        : _kind(std::move(kind)), _makers(std::move(makers))
    {
        for (const auto& entry : _makers)
            _names.push_back(entry.first);
    }

    std::shared_ptr<Base> create(const std::string& qualifiedName) const
    {
        for (const auto& [name, make] : _makers)
            if (name == qualifiedName)
                return make();
        throw engine::Error("Unknown " + _kind + " class: " + qualifiedName);
    }

    const std::vector<std::string>& names() const { return _names; }

    template <class T>
    static std::pair<std::string, Maker> entry(std::string qualifiedName)
    {
        return {std::move(qualifiedName), [] { return std::make_shared<T>(); }};
    }

private:
    std::string _kind;
    std::vector<std::pair<std::string, Maker>> _makers;
    std::vector<std::string> _names;
};
