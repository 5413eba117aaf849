#pragma once

#include <vector>

#include "game/core/singleton.h"

namespace game {

/// One day of the stamp card.
struct DAILY_TYPE {
    int day = 0;
    /// Stamped.
    bool open = false;
};

/// Keeps the seven-day stamp card: one stamp on each new calendar day, and a fresh card after a full one.
class DailyManager : public Singleton<DailyManager> {
public:
    static constexpr int kDays = 7;

    DailyManager() { initDaily(); }

    /// Starts an empty card.
    void initDaily();
    /// Stamps a day of the card and saves.
    void openDaily(int day);
    /// Gives today's stamp. Answers 1, or 0 when today already has it.
    int openDailyView();
    std::vector<DAILY_TYPE>& days() { return days_; }

    /// The day of the month of the last stamp; 0 is never.
    int getDailyTime() const { return dailyTime_; }
    void setDailyTime(int dayOfMonth) { dailyTime_ = dayOfMonth; }

private:
    std::vector<DAILY_TYPE> days_;
    int dailyTime_ = 0;
};

}  // namespace game
