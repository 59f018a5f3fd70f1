/*
 * Holds the running crafts in a map keyed by login. Start puts one in, NextDue gives the earliest
 * end and TakeDue removes what has ended. No clock is read here: the caller passes `now`, so
 * nothing ends until TakeDue is called.
 */
#include "server/world/Gathering.h"

#include <algorithm>
#include <utility>

namespace TuvraServer {

double CraftJob::Remaining(TimePoint now) const {
    // Fractions of a second are kept: 2.5 s before Due gives 2.5.
    const std::chrono::duration<double> left = Due - now;
    return std::max(0.0, left.count());
}

std::optional<std::string> Gathering::WorkFor(char kind) {
    switch (kind) {
    case 'w':
        return "13";
    case 'k':
        return "14";
    default:
        return std::nullopt;
    }
}

// The pointer leads into the map and is dead once TakeDue removes that craft.
const CraftJob* Gathering::Find(std::string_view login) const {
    const auto found = _jobs.find(login);
    return found == _jobs.end() ? nullptr : &found->second;
}

bool Gathering::IsWorked(int map, ItemSlot slot) const {
    return std::any_of(_jobs.begin(), _jobs.end(),
                       [&](const auto& entry) { return entry.second.Works(map, slot); });
}

void Gathering::Start(CraftJob job) {
    // Copied out first, because the job, its Login included, is moved in the same call that needs
    // the key.
    std::string login = job.Login;
    _jobs.insert_or_assign(std::move(login), std::move(job));
}

std::vector<CraftJob> Gathering::TakeDue(TimePoint now) {
    std::vector<CraftJob> due;
    for (auto entry = _jobs.begin(); entry != _jobs.end();) {
        if (entry->second.Due <= now) {
            due.push_back(std::move(entry->second));
            entry = _jobs.erase(entry);
        } else {
            ++entry;
        }
    }
    // The map yields crafts in login order, so they are sorted by time here; crafts due at the
    // same moment come in no fixed order.
    std::sort(due.begin(), due.end(), [](const CraftJob& a, const CraftJob& b) { return a.Due < b.Due; });
    return due;
}

std::optional<Gathering::TimePoint> Gathering::NextDue() const {
    std::optional<TimePoint> next;
    for (const auto& [login, job] : _jobs) {
        if (!next || job.Due < *next) {
            next = job.Due;
        }
    }
    return next;
}

} // namespace TuvraServer
