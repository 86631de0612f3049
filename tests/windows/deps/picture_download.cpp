// Fetches a PNG with libcurl, converts it with libgd to every format the picture worker writes
// and back, and holds each result's size against the expected one. Also checks that libcurl is
// the Schannel build with zlib and, given the same picture's https address, that Schannel fetches
// it when the server's certificate is the trusted one and refuses it when another is.
//   picture_download ADDRESS WIDTHxHEIGHT [HTTPS-ADDRESS SERVER-CERTIFICATE OTHER-CERTIFICATE]
#include <curl/curl.h>
#include <gd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

size_t keep(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// The transfer's result; its own words for a failure go to the standard error.
CURLcode fetch(const char* address, std::string& body, long& status, const char* certificates = nullptr) {
    char error[CURL_ERROR_SIZE] = "";
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    if (certificates)
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates);
    curl_easy_setopt(easy, CURLOPT_URL, address);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    if (result != CURLE_OK)
        std::fprintf(stderr, "%s: %s\n", address, error);
    return result;
}

std::string sizeOf(gdImagePtr image) {
    return image ? std::to_string(gdImageSX(image)) + "x" + std::to_string(gdImageSY(image)) : "nothing";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: picture_download ADDRESS WIDTHxHEIGHT [HTTPS-ADDRESS SERVER-CERTIFICATE "
                             "OTHER-CERTIFICATE]\n");
        return 2;
    }
    int failures = 0;
    auto check = [&failures](bool good, const std::string& what) {
        if (!good) {
            std::fprintf(stderr, "FAILED: %s\n", what.c_str());
            ++failures;
        }
    };

    curl_global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    const std::string tls = info->ssl_version ? info->ssl_version : "";
    check(tls.find("Schannel") != std::string::npos, "libcurl's TLS is " + tls);
    check((info->features & CURL_VERSION_LIBZ) != 0, "libcurl without zlib");
    bool https = false;
    for (const char* const* protocol = info->protocols; *protocol; ++protocol)
        https = https || std::strcmp(*protocol, "https") == 0;
    check(https, "libcurl without https");

    std::string body;
    long status = 0;
    const CURLcode result = fetch(argv[1], body, status);
    check(result == CURLE_OK && status == 200,
          std::string("fetch: ") + curl_easy_strerror(result) + ", status " + std::to_string(status));
    if (argc == 6) {
        // Wine's Schannel takes any certificate when left to check it itself (as curl leaves it
        // without a certificate file), so the check names the one certificate it should trust.
        std::string secure;
        long secureStatus = 0;
        const CURLcode trusted = fetch(argv[3], secure, secureStatus, argv[4]);
        check(trusted == CURLE_OK && secureStatus == 200 && secure == body,
              std::string("https with the server's certificate: ") + curl_easy_strerror(trusted));
        std::string refused;
        long refusedStatus = 0;
        const CURLcode untrusted = fetch(argv[3], refused, refusedStatus, argv[5]);
        check(untrusted == CURLE_PEER_FAILED_VERIFICATION && refused.empty(),
              std::string("https with another certificate: ") + curl_easy_strerror(untrusted));
        std::printf("https, the server's certificate: %s; another: %s\n", curl_easy_strerror(trusted),
                    curl_easy_strerror(untrusted));
    }

    const std::string expected = argv[2];
    gdImagePtr png = gdImageCreateFromPngPtr(static_cast<int>(body.size()), body.data());
    check(sizeOf(png) == expected, "the PNG decoded as " + sizeOf(png));
    if (png) {
        const struct {
            const char* name;
            void* (*write)(gdImagePtr, int*);
            gdImagePtr (*read)(int, void*);
        } formats[] = {
            {"JPEG", [](gdImagePtr i, int* n) { return gdImageJpegPtr(i, n, 90); }, gdImageCreateFromJpegPtr},
            {"GIF", gdImageGifPtr, gdImageCreateFromGifPtr},
            {"TIFF", gdImageTiffPtr, gdImageCreateFromTiffPtr},
            {"BMP", [](gdImagePtr i, int* n) { return gdImageBmpPtr(i, n, 0); }, gdImageCreateFromBmpPtr},
            {"PNG", gdImagePngPtr, gdImageCreateFromPngPtr},
            {"WebP", gdImageWebpPtr, gdImageCreateFromWebpPtr},
        };
        for (const auto& format : formats) {
            int length = 0;
            void* bytes = format.write(png, &length);
            gdImagePtr back = bytes ? format.read(length, bytes) : nullptr;
            check(sizeOf(back) == expected, std::string(format.name) + " came back as " + sizeOf(back));
            std::printf("%s: %d bytes, %s\n", format.name, length, sizeOf(back).c_str());
            if (back)
                gdImageDestroy(back);
            gdFree(bytes);
        }
        gdImageDestroy(png);
    }
    curl_global_cleanup();
    std::printf("libcurl %s with %s, fetched %zu bytes, %d failures\n", info->version, tls.c_str(), body.size(), failures);
    return failures == 0 ? 0 : 1;
}
