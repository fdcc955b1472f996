// A bilateral series' saved progress ("series_<teams>_rms.bin"): read when the
// series is chosen, resumed, and played on to its end.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "competitions/SeriesManager.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"

namespace {
// Pairs the manager method that sets up one series with the mode its record's file name is made
// from. Both must belong to the same series, or the bytes land in a file that the load does not
// read.
struct Series
{
    void (SeriesManager::*create)();
    int mode;
};
const Series kSeries[] = {
    {&SeriesManager::create_IndiaSouthAfrica_Series, SERIES_INDIA_SOUTHAFRICA},
    {&SeriesManager::create_WestIndiesSrilanka_Series, SERIES_WI_SRILANKA},
    {&SeriesManager::create_PakistanEngland_Series, SERIES_PAKISTAN_ENGLAND},
    {&SeriesManager::create_IrelandZimbabwe_Series, SERIES_IRELAND_ZIMBABWE},
    {&SeriesManager::create_AfghanistanZimbabwe_Series, SERIES_AFGHANISTAN_ZIMBABWE},
};
}  // namespace

CRICKET_FUZZ_TARGET(series)
{
    fuzz::beginInput(false);
    MainstateManager::getInstance();
    SeriesManager* series = SeriesManager::getInstance();
    for (const Series& s : kSeries)
    {
        // The same input bytes are tried as the record of each series in turn, and must be on disk
        // before loadSeriesRMS runs.
        fuzz::writeFile(SaveUtility::pathForKey(SeriesManager::recordNameForSeries(s.mode)), data,
                        size);
        (series->*s.create)();
        series->loadSeriesRMS();
        if (series->getIsRMSAvailable())
            series->resumeSeries();
        series->getSeriesMatchWinners();
        bool win = false;
        // At most kMaxMatches + 1 results are reported, so the loop ends even if the resumed
        // figures never make the series complete.
        for (int match = 0; match <= SeriesRMS::kMaxMatches && !series->getIsSeriesCompleted();
             ++match)
        {
            series->onMatchCompleted(win);
            win = !win;
        }
        series->saveSeriesRMS(true);
    }
    return 0;
}
