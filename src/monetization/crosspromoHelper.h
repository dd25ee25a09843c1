#pragma once
// What every cross-promotion widget shares: the list of apps to promote (fetched once from the
// cross-promotion server), the rotation counter that hands each widget the next app in turn,
// and the server's address.
//
// Everything the server sends is outside input. A package name is taken only if it is made of
// letters, digits, "_" and "." (empty is allowed: such an app links nowhere) and is
// percent-encoded into the store address; picture addresses must be http or https (or empty).
// Answers are read with a time-out and a size cap, polled by the frame loop; whatever does not
// read as the records below is refused with a log line and the widget stays hidden.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Web.h"
#include "monetization/AdModel.h"
#include "monetization/Rootobj.h"
#include "monetization/inappmodel.h"

class crosspromoHelper {
public:
    static inline std::vector<inappmodel> allapps;  // empty until the first list arrives
    static inline int counter = 0;
    static inline std::string Api;                  // the server's base address
    static inline float swipedelay = 7;             // seconds between rotations

    static void Next() { ++counter; }
    // counter modulo the number of apps (0 while there are none).
    static int Index();
    // The app at Index(), then Next(). An empty app while the list is empty.
    static inappmodel Model();

    // Limits of the server's answers.
    static inline double timeoutSeconds = 10;
    static inline size_t listMaxBytes = 64 * 1024;        // list and splash records
    static inline size_t pictureMaxBytes = 2 * 1024 * 1024;

    static bool IsValidPackageName(const std::string& package);
    static bool IsWebAddress(const std::string& address);
    // The store's web page of an app: <store host>/store/apps/details?id=<package, percent-
    // encoded>. Empty when the package name is empty or not valid.
    static std::string StoreAddress(const std::string& package);
    static std::string StoreWebHost();

    // The server's answers read into records. False, with the reason, when the body is not
    // JSON of the expected shape. A list keeps the apps that check out (some may be dropped,
    // each with a log line) and fails when none does.
    static bool ReadAppList(const std::string& body, Rootobj& out, std::string& why);
    static bool ReadAdModel(const std::string& body, AdModel& out, std::string& why);

    // A web request with this system's limits.
    static std::shared_ptr<WebRequest> Fetch(const std::string& url, bool picture);
    static constexpr const char* API_SETTING = "crosspromo.api";
    static constexpr const char* STORE_HOST_SETTING = "store.web_host";
    // Fills Api and the store host from the settings file (once, and only what is unset).
    static void LoadSettings();

    static void ResetForTests();

private:
    static inline std::string storeHost;
    static inline bool settingsLoaded = false;
};
