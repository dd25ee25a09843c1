/*
 * Supplies the cross-promotion widgets with checked records, limited web requests and store links,
 * all through static state. LoadSettings has to run before Api is read; StoreWebHost calls it
 * itself. Answers go through ReadAppList or ReadAdModel, which check types, package names and
 * picture addresses before a record reaches the caller. The list reader drops single bad records,
 * while the single-record reader refuses the whole answer.
 */
#include "monetization/crosspromoHelper.h"

#include <cctype>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/PlatformSettings.h"

using nlohmann::json;

namespace {

const char* const kDefaultStoreHost = "https://play.google.com";
constexpr size_t kMaxPackageLength = 255;

// Keeps letters, digits and four marks, and writes every other byte as "%" and two hex digits: a
// space, 0x20, gives kHex[2] and kHex[0], so "%20". The loop variable is unsigned because a
// negative char would be undefined for isalnum and would index kHex out of range.
std::string PercentEncode(const std::string& s) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Log-safe view of server text: printable, and not too long.
std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 80)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    if (s.size() > 80) out += "...";
    return out;
}

// Reads a text member: missing -> empty (true); present but not a text -> false.
bool TextMember(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out.clear();
        return true;
    }
    // On this path out keeps its old value, so callers must drop the record when false comes back.
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Why a record's package name and picture addresses cannot be used, or empty.
std::string CheckLinks(const std::string& package, std::initializer_list<const std::string*> pictures) {
    // Empty strings pass here: an app without a link or without a picture is still a usable
    // record.
    if (!package.empty() && !crosspromoHelper::IsValidPackageName(package))
        return "package name \"" + Shown(package) + "\" is not a package name";
    for (const std::string* p : pictures)
        if (!p->empty() && !crosspromoHelper::IsWebAddress(*p))
            return "picture address \"" + Shown(*p) + "\" is not an http or https address";
    return "";
}

}  // namespace

// The remainder takes the sign of counter, so a negative one is shifted back into range. With 3
// apps, counter 7 gives 1, and counter -1 gives -1 + 3 = 2.
int crosspromoHelper::Index() {
    if (allapps.empty()) return 0;
    const int n = static_cast<int>(allapps.size());
    const int i = counter % n;
    return i < 0 ? i + n : i;
}

inappmodel crosspromoHelper::Model() {
    if (allapps.empty()) return {};
    // Index() must be read before Next() moves the counter. The caller gets a copy, which stays
    // valid if allapps is replaced later.
    inappmodel m = allapps[size_t(Index())];
    Next();
    return m;
}

bool crosspromoHelper::IsValidPackageName(const std::string& package) {
    if (package.empty() || package.size() > kMaxPackageLength) return false;
    for (unsigned char c : package)
        if (!std::isalnum(c) && c != '_' && c != '.') return false;
    return true;
}

bool crosspromoHelper::IsWebAddress(const std::string& address) {
    std::string lower;
    for (unsigned char c : address) {
        if (c <= 0x20 || c >= 0x7f) return false;  // spaces, control characters, raw non-ASCII
        lower += static_cast<char>(std::tolower(c));
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (lower.rfind(s, 0) == 0 && lower.size() > s.size() && lower[s.size()] != '/') return true;
    }
    return false;
}

std::string crosspromoHelper::StoreWebHost() {
    LoadSettings();
    // An empty setting falls back to the default host. Trailing slashes go because StoreAddress
    // appends a path that begins with one.
    std::string host = storeHost.empty() ? kDefaultStoreHost : storeHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string crosspromoHelper::StoreAddress(const std::string& package) {
    if (!IsValidPackageName(package)) return "";
    return StoreWebHost() + "/store/apps/details?id=" + PercentEncode(package);
}

bool crosspromoHelper::ReadAppList(const std::string& body, Rootobj& out, std::string& why) {
    // Cleared first, so a failed read leaves an empty list and not the previous one.
    out.apps.clear();
    // The server sends a bare array; it is the list's "apps".
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        why = "the answer is not JSON";
        return false;
    }
    if (!doc.is_array()) {
        why = "the answer is not a list of apps";
        return false;
    }
    // Raised before any check, so the log counts from 1 and includes the records left out.
    size_t index = 0;
    for (const json& item : doc) {
        ++index;
        inappmodel m;
        std::string bad;
        if (!item.is_object()) {
            bad = "not a record";
        } else if (!TextMember(item, "Package", m.Package) || !TextMember(item, "HeaderImage", m.HeaderImage) ||
                   !TextMember(item, "icon", m.icon)) {
            bad = "a member that should be a text is not one";
        } else {
            bad = CheckLinks(m.Package, {&m.HeaderImage, &m.icon});
        }
        if (!bad.empty()) {
            Debug::LogWarning(Debug::Str("Cross-promotion: app ", index, " of the list left out: ", bad));
            // One bad record does not cost the others: of three records with a bad second one, the
            // first and third are kept in their order.
            continue;
        }
        out.apps.push_back(std::move(m));
    }
    if (out.apps.empty()) {
        why = "the list holds no app that can be shown";
        return false;
    }
    return true;
}

bool crosspromoHelper::ReadAdModel(const std::string& body, AdModel& out, std::string& why) {
    // Reset before parsing, and filled only after every check has passed, so a false result leaves
    // an empty record and never a half-read one.
    out = AdModel{};
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        why = "the answer is not JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "the answer is not a record";
        return false;
    }
    // The third argument of parse above turns exceptions off, so bad JSON arrives as a discarded
    // value. From here on the fields gather in a local record.
    AdModel m;
    if (!TextMember(doc, "pakagenname", m.pakagenname) || !TextMember(doc, "header", m.header) ||
        !TextMember(doc, "icon", m.icon) || !TextMember(doc, "name", m.name)) {
        why = "a member that should be a text is not one";
        return false;
    }
    auto bit = doc.find("bit");
    // The mask keeps the low 31 bits, so the result fits an int and is not negative: 5 stays 5,
    // and -1 becomes 2147483647. A missing or non-integer member is ignored and does not fail the
    // record.
    if (bit != doc.end() && bit->is_number_integer()) m.bit = static_cast<int>(bit->get<long long>() & 0x7fffffff);
    why = CheckLinks(m.pakagenname, {&m.header, &m.icon});
    if (!why.empty()) return false;
    out = std::move(m);
    return true;
}

// The limits are static members of WebRequest, shared with other requests. They are set just for
// the creation of this one and then put back, so code elsewhere keeps its own limits.
std::shared_ptr<WebRequest> crosspromoHelper::Fetch(const std::string& url, bool picture) {
    const double savedTimeout = WebRequest::timeoutSeconds;
    const size_t savedMax = WebRequest::maxBytes;
    WebRequest::timeoutSeconds = timeoutSeconds;
    WebRequest::maxBytes = picture ? pictureMaxBytes : listMaxBytes;
    auto req = picture ? WebRequest::GetTexture(url) : WebRequest::Get(url);
    WebRequest::timeoutSeconds = savedTimeout;
    WebRequest::maxBytes = savedMax;
    return req;
}

void crosspromoHelper::LoadSettings() {
    if (settingsLoaded) return;
    // Set at the start, so later calls return at once and a value changed in code afterwards is
    // not overwritten.
    settingsLoaded = true;
    // Deployment values: the server's base address (none by default: nothing is promoted) and
    // the app store's web host.
    PlatformSettings::Register(API_SETTING, "");
    PlatformSettings::Register(STORE_HOST_SETTING, kDefaultStoreHost);
    // A value assigned before the first call wins over the setting. The slashes trimmed below
    // would otherwise double up when a caller appends "/scrapee/...".
    if (Api.empty()) Api = PlatformSettings::GetString(API_SETTING);
    if (storeHost.empty()) storeHost = PlatformSettings::GetString(STORE_HOST_SETTING);
    while (!Api.empty() && Api.back() == '/') Api.pop_back();
}

// These values repeat the initialisers in the header; change both together. Clearing
// settingsLoaded makes the next LoadSettings read the settings again.
void crosspromoHelper::ResetForTests() {
    allapps.clear();
    counter = 0;
    Api.clear();
    swipedelay = 7;
    timeoutSeconds = 10;
    listMaxBytes = 64 * 1024;
    pictureMaxBytes = 2 * 1024 * 1024;
    storeHost.clear();
    settingsLoaded = false;
}
