#pragma once
#include "base/persistent/FieldTable.h"
#include "engine/core/Clock.h"

#include <concepts>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <pugixml.hpp>

// Static operations that every part of the game uses: random numbers from the one
// random source, one-shot delays and a property animation on the one clock, a queue
// of continuation steps, copying table-described fields to and from XML, XML files of
// the application folder, short class names, number and name formatting, and the
// remote log's event and error lines.
class Helper {
public:
    Helper() = delete;

    // --- random numbers ---
    // A uniform real in [0, 1).
    static double random();
    // random() * (high - low + 1) + low: a real in [low, high + 1). Keeping only the
    // whole part draws a whole number from low to high inclusive.
    static double randomBounds(double low = 0, double high = 1);
    // The element at floor(random() * size), capped at the last; none for an empty list.
    template <class List>
    static auto randomFromArray(const List& list) -> std::optional<typename List::value_type>;
    static std::size_t randomIndex(std::size_t size);

    // --- timing (all on engine::Clock::instance()) ---
    // 0 ms runs `callback` at once, inside the call; otherwise once after `ms`.
    static void delay(double ms, std::function<void()> callback);
    // The same, calling `callback(args)`.
    template <class Callback, class Arg>
        requires std::invocable<Callback&, Arg&>
    static void delay(double ms, Callback callback, Arg args);
    // Delay timers started and not fired yet.
    static std::size_t pendingDelays();

    // Every 10 ms: value + speed * 10, clamped into [lowerBound, upperBound], is stored;
    // then speed += acceleration * sign(initialSpeed) / 10; the timer stops once
    // speed * initialSpeed <= 0. The caller may stop the returned timer.
    static std::shared_ptr<engine::Timer> Animate(std::function<double()> getValue,
        std::function<void(double)> setValue, double initialSpeed, double acceleration,
        double lowerBound = -std::numeric_limits<double>::infinity(),
        double upperBound = std::numeric_limits<double>::infinity());
    // The same, stopping by itself once `owner` has died.
    static std::shared_ptr<engine::Timer> Animate(std::weak_ptr<void> owner, std::function<double()> getValue,
        std::function<void(double)> setValue, double initialSpeed, double acceleration,
        double lowerBound = -std::numeric_limits<double>::infinity(),
        double upperBound = std::numeric_limits<double>::infinity());
    static constexpr double animateTickMs = 10;

    // Runs the first step at once with a continuation; calling a continuation runs the
    // next step. A step that never calls it ends the chain; a second call does nothing.
    using Continuation = std::function<void()>;
    using AsyncStep = std::function<void(Continuation next)>;
    static void asyncQueue(std::vector<AsyncStep> steps);

    // --- reflection and XML ---
    struct Property {
        std::string name;
        std::string type;   // short type name: "Boolean", "Number", "int", "uint", "String" ...
        std::string value;  // as text; empty when it cannot be read
        bool operator==(const Property&) const = default;
    };
    // One record per field of the object's table, sorted by name (character codes).
    static std::vector<Property> getProperties(const persistent::Reflectable& object);
    // Sets one attribute per record, in record order: "true"/"false", shortest number text, texts as they are.
    static void saveToXml(const persistent::Reflectable& object, pugi::xml_node element);
    // Every attribute, in document order, that names a field is converted onto it;
    // other attributes are ignored, fields without an attribute keep their values.
    static void loadFromXml(persistent::Reflectable& object, const pugi::xml_node& element);
    // A file under the application folder, parsed; a missing file or broken XML throws engine::Error.
    static std::unique_ptr<pugi::xml_document> getXml(const std::string& path);

    // The class name without its namespaces; "null" for no object.
    template <class T>
    static std::string getTypeName(const T* object);
    template <class T>
    static std::string getTypeName(const std::shared_ptr<T>& object) { return getTypeName(object.get()); }
    static std::string getTypeName(std::nullptr_t) { return "null"; }
    static std::string typeNameOf(const std::type_info& type);

    // --- formatting ---
    // First character upper case, the rest lower case (Latin and Cyrillic letters).
    static std::string capitalize(const std::string& text);
    // As an unsigned 32-bit whole number, grouped by three with one non-breaking blank
    // (U+00A0, as the Russian number format writes it): "1 234 567".
    static std::string formatNumber(double n);
    // Below 10000 the number's own text; otherwise floor(n / 1000) and "k".
    static std::string formatBigNumbers(double n);
    static std::string getAppVersion();

    // --- remote log ---
    // The event line: road position, event word and fields joined by "::".
    static void statLog(const std::string& event, const std::vector<std::string>& fields = {});
    template <class... Fields>
        requires(sizeof...(Fields) > 0 && (std::convertible_to<Fields, std::string> && ...))
    static void statLog(const std::string& event, Fields&&... fields);
    // Sends "context::message"; unless silent, shows the apology popup too.
    static void logError(const std::string& context, const std::exception& error, bool silent = false);
    static void logError(const std::string& context, const std::string& message, bool silent = false);
    // logError with the context "Class.operation" ("null.operation" with no object).
    template <class T>
    static void logErrorMethod(const T* object, const std::string& operation, const std::exception& error,
        bool silent = false);
    template <class T>
    static void logErrorMethod(const std::shared_ptr<T>& object, const std::string& operation,
        const std::exception& error, bool silent = false)
    {
        logErrorMethod(object.get(), operation, error, silent);
    }
    static void logErrorMethod(std::nullptr_t, const std::string& operation, const std::exception& error,
        bool silent = false);

    static constexpr const char* apologyText =
        "Sorry, something bad has happened.\nDevelopers were notified.\nYou better restart the game.";

    // Drops the delay list (tests; the registry reset calls it).
    static void reset();
};

// --- template part ---

template <class List>
auto Helper::randomFromArray(const List& list) -> std::optional<typename List::value_type>
{
    if (list.empty())
        return std::nullopt;
    auto it = list.begin();
    std::advance(it, randomIndex(list.size()));
    return *it;
}

template <class Callback, class Arg>
    requires std::invocable<Callback&, Arg&>
void Helper::delay(double ms, Callback callback, Arg args)
{
    delay(ms, std::function<void()>([callback = std::move(callback), args = std::move(args)]() mutable {
        callback(args);
    }));
}

template <class T>
std::string Helper::getTypeName(const T* object)
{
    if (!object)
        return "null";
    if constexpr (std::is_polymorphic_v<T>)
        return typeNameOf(typeid(*object));
    else
        return typeNameOf(typeid(T));
}

template <class... Fields>
    requires(sizeof...(Fields) > 0 && (std::convertible_to<Fields, std::string> && ...))
void Helper::statLog(const std::string& event, Fields&&... fields)
{
    statLog(event, std::vector<std::string>{std::string(std::forward<Fields>(fields))...});
}

template <class T>
void Helper::logErrorMethod(const T* object, const std::string& operation, const std::exception& error, bool silent)
{
    logError(getTypeName(object) + "." + operation, error, silent);
}
