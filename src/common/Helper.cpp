/*
 * Keeps one-shot delays in a file-local list that owns every pending timer: delay adds one, the
 * firing timer takes itself out, and reset stops and empties the rest. Both Animate forms run on
 * the same clock but stay outside that list, so reset does not stop them and the caller holds the
 * returned timer. The field methods go two ways over one table, from sorted fields to records or
 * attributes and from attributes back to fields. Log lines end in TcpLogger::log, and an error
 * that is not silent also reaches the popup hook of Game.
 */
#include "common/Helper.h"

#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/LetterCase.h"
#include "engine/core/Random.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"

#include <algorithm>
#include <cmath>

namespace {

// Started delay timers that have not fired yet: a pending timer is never lost.
std::vector<std::shared_ptr<engine::Timer>>& delayTimers()
{
    static std::vector<std::shared_ptr<engine::Timer>> timers;
    return timers;
}

// Matched by address, because a firing timer gives its callback a bare reference and not the
// shared pointer held in the list.
void forgetDelay(engine::Timer* timer)
{
    auto& timers = delayTimers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                     [timer](const std::shared_ptr<engine::Timer>& t) { return t.get() == timer; }),
        timers.end());
}

}

// --- random numbers ---

double Helper::random()
{
    return engine::Random::instance().next();
}

// randomBounds(3, 5) lies in [3, 6), so its floor is 3, 4 or 5 with equal chance.
double Helper::randomBounds(double low, double high)
{
    return random() * (high - low + 1) + low;
}

std::size_t Helper::randomIndex(std::size_t size)
{
    // The 0 for an empty list is no valid index; a caller checks for emptiness first, as
    // randomFromArray does.
    if (size == 0)
        return 0;
    auto index = static_cast<std::size_t>(std::floor(random() * static_cast<double>(size)));
    return std::min(index, size - 1);
}

// --- timing ---

void Helper::delay(double ms, std::function<void()> callback)
{
    // A callback run here never enters the list, so pendingDelays does not count it and reset
    // cannot cancel it.
    if (ms <= 0) {
        callback();
        return;
    }
    // The timer leaves the list before the callback runs, so a callback that asks pendingDelays
    // does not count itself, and one that throws leaves no stale entry.
    auto timer = engine::Clock::instance().startTimer(ms, 1, [callback = std::move(callback)](engine::Timer& t) {
        forgetDelay(&t);
        callback();
    });
    delayTimers().push_back(std::move(timer));
}

std::size_t Helper::pendingDelays()
{
    return delayTimers().size();
}

namespace {

// Bounds the wrong way round (a strip of one item) pin the value at the upper one,
// where such content starts; std::clamp leaves them undefined.
double clampToBounds(double value, double lower, double upper)
{
    return lower > upper ? upper : std::clamp(value, lower, upper);
}

}

std::shared_ptr<engine::Timer> Helper::Animate(std::function<double()> getValue, std::function<void(double)> setValue,
    double initialSpeed, double acceleration, double lowerBound, double upperBound)
{
    // A zero initial speed gives sign 0: one tick stores the clamped value, then the timer stops.
    const double sign = initialSpeed > 0 ? 1 : initialSpeed < 0 ? -1 : 0;
    // A negative acceleration slows the motion in either direction. With speed 1 and acceleration
    // -2.5 the step is -0.25: four ticks at 1, 0.75, 0.5 and 0.25 move the value by 25, then the
    // timer stops. With an acceleration of 0 or more, a moving value goes on until the caller
    // stops the timer.
    const double step = acceleration * sign / 10;
    // The speed of tick n is initialSpeed + n * step, computed afresh each tick so that
    // a glide ends on the tick its rule says rather than one later by rounding drift.
    auto ticks = std::make_shared<unsigned>(0);
    return engine::Clock::instance().startTimer(animateTickMs, 0,
        [=, getValue = std::move(getValue), setValue = std::move(setValue)](engine::Timer& timer) {
            const double speed = initialSpeed + *ticks * step;
            setValue(clampToBounds(getValue() + speed * animateTickMs, lowerBound, upperBound));
            ++*ticks;
            // The test looks at the speed of the coming tick, so a tick that would move backwards
            // is never stored.
            const double next = initialSpeed + *ticks * step;
            if (next * initialSpeed <= 0)
                timer.stop();
        });
}

std::shared_ptr<engine::Timer> Helper::Animate(std::weak_ptr<void> owner, std::function<double()> getValue,
    std::function<void(double)> setValue, double initialSpeed, double acceleration, double lowerBound,
    double upperBound)
{
    auto alive = [owner] { return !owner.expired(); };
    // The callbacks need the timer before it exists, so they share this cell, filled after the
    // start. It is weak because a strong pointer would let the timer own itself through its own
    // callback.
    auto timer = std::make_shared<std::weak_ptr<engine::Timer>>();
    auto started = Animate(
        [=, getValue = std::move(getValue)] { return alive() ? getValue() : 0.0; },
        [=, setValue = std::move(setValue)](double v) {
            if (alive())
                setValue(v);
            else if (auto t = timer->lock())
                t->stop();
        },
        initialSpeed, acceleration, lowerBound, upperBound);
    *timer = started;
    return started;
}

void Helper::asyncQueue(std::vector<AsyncStep> steps)
{
    auto shared = std::make_shared<std::vector<AsyncStep>>(std::move(steps));
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    // The runner refers to itself weakly; a strong capture would form a cycle and never free the
    // steps.
    std::weak_ptr<std::function<void(std::size_t)>> weakRun = run;
    *run = [shared, weakRun](std::size_t index) {
        if (index >= shared->size())
            return;
        auto self = weakRun.lock();
        // Each step gets its own flag, so a repeated call of one continuation cannot run the
        // following step twice.
        auto called = std::make_shared<bool>(false);
        // The continuation keeps the runner alive for as long as someone holds it.
        (*shared)[index]([self, called, index] {
            if (*called || !self)
                return;
            *called = true;
            (*self)(index + 1);
        });
    };
    (*run)(0);
}

// --- reflection and XML ---

std::vector<Helper::Property> Helper::getProperties(const persistent::Reflectable& object)
{
    // Nested persistent fields are listed here too, though saveToXml skips them.
    std::vector<Property> records;
    for (const persistent::Field& field : object.fields().sorted())
        records.push_back({field.name(), field.typeName(), field.text(object)});
    return records;
}

void Helper::saveToXml(const persistent::Reflectable& object, pugi::xml_node element)
{
    for (const persistent::Field& field : object.fields().sorted()) {
        if (field.kind() == persistent::FieldKind::Persistent)
            continue;  // a nested value has no attribute form
        // An attribute already present is overwritten in place, so saving twice into one element
        // makes no duplicates.
        pugi::xml_attribute attribute = element.attribute(field.name().c_str());
        if (!attribute)
            attribute = element.append_attribute(field.name().c_str());
        attribute.set_value(field.text(object).c_str());
    }
}

void Helper::loadFromXml(persistent::Reflectable& object, const pugi::xml_node& element)
{
    const persistent::FieldTable& table = object.fields();
    for (pugi::xml_attribute attribute : element.attributes()) {
        if (const persistent::Field* field = table.find(attribute.name()))
            field->setFromText(object, attribute.value());
    }
}

std::unique_ptr<pugi::xml_document> Helper::getXml(const std::string& path)
{
    // The caller owns the document and must keep it while using its nodes, which are only handles
    // into it.
    return engine::io::readXmlFile(engine::io::Folders::instance().inApplication(path));
}

std::string Helper::typeNameOf(const std::type_info& type)
{
    return persistent::persistentTypeName(type);
}

// --- formatting ---

std::string Helper::capitalize(const std::string& text)
{
    return engine::letterCase::capitalize(text);
}

std::string Helper::formatNumber(double n)
{
    std::string digits = std::to_string(persistent::wrapToUint32(n));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right: seven digits get a blank before indexes 1 and 4. The i > 0 test
        // keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += "\u00A0"; // a blank that never breaks a number across lines
        out.push_back(digits[i]);
    }
    return out;
}

std::string Helper::formatBigNumbers(double n)
{
    // 9999 stays "9999", 12999 becomes "12k" and 1500000 becomes "1500k".
    if (n < 10000)
        return persistent::numberText(n);
    return persistent::numberText(std::floor(n / 1000)) + "k";
}

std::string Helper::getAppVersion()
{
#ifdef ZW_VERSION
    return ZW_VERSION;
#else
    return "0.0.0";
#endif
}

// --- remote log ---

void Helper::statLog(const std::string& event, const std::vector<std::string>& fields)
{
    std::string message = std::to_string(Game::heroRoadPosition()) + "::" + event;
    for (const std::string& field : fields)
        message += "::" + field;
    TcpLogger::log(message);
}

void Helper::logError(const std::string& context, const std::exception& error, bool silent)
{
    logError(context, std::string(error.what()), silent);
}

void Helper::logError(const std::string& context, const std::string& message, bool silent)
{
    // The line is sent before the popup and carries the details; the player sees only the fixed
    // apology, and nothing when no hook is set.
    TcpLogger::log(context + "::" + message);
    if (!silent && Game::hooks.showMessage)
        Game::hooks.showMessage(apologyText);
}

// A literal nullptr needs this overload, since the templates cannot deduce T from it.
void Helper::logErrorMethod(std::nullptr_t, const std::string& operation, const std::exception& error, bool silent)
{
    logError("null." + operation, error, silent);
}

void Helper::reset()
{
    // Stopped first, so no callback of a dropped delay runs later; clearing alone only releases
    // the references.
    for (auto& timer : delayTimers())
        timer->stop();
    delayTimers().clear();
}
