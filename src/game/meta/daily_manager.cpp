/*
 * Hands out at most one stamp per date, always the first day of the card still unstamped, so
 * missed dates leave no gap.
 */
#include "game/meta/daily_manager.h"

#include <algorithm>
#include <ctime>

#include "game/core/local_manager.h"
#include "game/core/tables.h"

namespace game {
namespace {

int dayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

}  // namespace

void DailyManager::initDaily() {
    days_.clear();
    for (int day = 1; day <= kDays; ++day) days_.push_back({.day = day});
}

void DailyManager::openDaily(int day) {
    DAILY_TYPE* found = findRow(days_, day, &DAILY_TYPE::day);
    if (!found || found->open) return;
    found->open = true;
    LocalManager::getInstance().writeLocal_Daily();
}

int DailyManager::openDailyView() {
    const int today = dayOfMonth();
    if (dailyTime_ == today) return 0;
    // Set before openDaily, which saves, so the date is already current at that moment.
    dailyTime_ = today;
    if (std::ranges::all_of(days_, &DAILY_TYPE::open)) initDaily();
    // The reset above guarantees an unstamped day, so find cannot hit the end. With days 1 to 3
    // stamped it yields day 4.
    openDaily(std::ranges::find(days_, false, &DAILY_TYPE::open)->day);
    return 1;
}

}  // namespace game
