/*
 * Gets text from a web address or a local file behind one call, reporting the outcome in a Result.
 * Get picks the route by looking for "://" in the address, and both routes block the calling
 * thread until they finish.
 */
#include "kit/Excel/WebRequest.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace Lumo {
namespace {

// libcurl calls this for each piece of the body; returning any other count than it passed would
// abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

WebRequest::Result ReadFile(const std::string& path) {
  WebRequest::Result result;
  // Binary mode keeps the bytes as stored, without newline translation on Windows.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = "cannot open " + path + ": " + std::strerror(errno);
    return result;
  }
  result.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    result.error = "cannot read " + path;
    return result;
  }
  result.ok = true;
  return result;
}

WebRequest::Result Fetch(const std::string& url, double timeoutSeconds) {
  // libcurl's global set-up is not thread-safe; do it once before any handle exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  WebRequest::Result result;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    result.error = "libcurl could not start a request";
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  // 10.0 seconds becomes 10000; fractions of a millisecond are cut off, and libcurl takes a total
  // timeout of 0 as no limit.
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.text);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Without this an HTTP error page would count as success and its body would be parsed as a
  // table.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Timeouts by signal are not safe on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    // libcurl may leave the buffer empty, so the general text for the code stands in.
    result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    // Part of the body may have arrived before the failure.
    result.text.clear();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace

WebRequest::Result WebRequest::Get(const std::string& address, double timeoutSeconds) {
  if (address.find("://") != std::string::npos) return Fetch(address, timeoutSeconds);
  return ReadFile(address);
}

}  // namespace Lumo
