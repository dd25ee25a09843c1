// The cross-promotion server's answers: the same body read as the list of apps and as the
// splash record, and what the widgets then do with the records (rotation, store addresses).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "monetization/crosspromoHelper.h"

namespace {
// What a widget may use of an accepted record: a link only from a valid package name, pictures
// only from web addresses.
void CheckUsable(const std::string& package, const std::string& picture1, const std::string& picture2) {
    const std::string store = crosspromoHelper::StoreAddress(package);
    if (!package.empty() && store.empty()) __builtin_trap();
    if (store.find_first_of(" \t\r\n\"'<>") != std::string::npos) __builtin_trap();
    for (const std::string* p : {&picture1, &picture2})
        if (!p->empty() && !crosspromoHelper::IsWebAddress(*p)) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    crosspromoHelper::ResetForTests();
    crosspromoHelper::LoadSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string why;

    Rootobj list;
    if (crosspromoHelper::ReadAppList(body, list, why)) {
        if (list.apps.empty()) __builtin_trap();
        crosspromoHelper::allapps = list.apps;
        crosspromoHelper::counter = static_cast<int>(size % 7) - 3;
        for (size_t i = 0; i < list.apps.size() + 2; ++i) {
            const inappmodel m = crosspromoHelper::Model();
            CheckUsable(m.Package, m.HeaderImage, m.icon);
        }
        crosspromoHelper::allapps.clear();
    } else if (why.empty() || !list.apps.empty()) {
        __builtin_trap();
    }

    AdModel ad;
    why.clear();
    if (crosspromoHelper::ReadAdModel(body, ad, why)) CheckUsable(ad.pakagenname, ad.header, ad.icon);
    else if (why.empty()) __builtin_trap();

    Debug::ClearCapture();
    return 0;
}
