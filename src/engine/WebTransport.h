#pragma once
// The part of a web request that depends on the system: libcurl on the desktop (WebCurl.cpp), the
// browser's fetch in the web version (WebFetch.cpp). Web.cpp checks the address and limits before
// a transfer starts and decodes pictures after it; a transport only moves the bytes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class WebRequest;

namespace WebTransport {
// Called once per finished transfer: error is "" (the body is in request->body), "HTTP <code>",
// "response too large", "timed out" or the transport's own message.
using Done = std::function<void(const std::shared_ptr<WebRequest>& request, const std::string& error)>;

// Starts a GET of request->url (http or https, already checked) with at most maxBytes of body and
// timeoutMs in all; false with `error` set if it cannot start.
bool Start(const std::shared_ptr<WebRequest>& request, size_t maxBytes, long timeoutMs, std::string& error);
// Advances the transfers and reports the finished ones.
void Poll(const Done& done);
// Stops every transfer and reports each as "cancelled".
void CancelAll(const Done& done);
int Pending();
}  // namespace WebTransport
