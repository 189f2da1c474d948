#pragma once

#include "engine/core/VXThread.h"
#include "runtime/Bytes.h"

#include <atomic>
#include <string>

// Fetches one file at a time into the data folder, on a worker, and unpacks it there if it is a ZIP archive.
// A file or an archive arrives whole or not at all. Poll m_busy, then read m_failed.
class VXDownloadManager : public VXThread {
public:
    struct Resource {
        int version = 0;
        int size = 0;
    };

    static VXDownloadManager* Instance();

    // Not while a request runs. Paths are full ones within the data folder; the credential is "name:password".
    // 0, or the error number when the worker could not start.
    int download(std::string_view url, std::string_view destination, std::string_view credential,
                 std::string_view fileName);
    // Whether requests only ask for the size. Both zero the counters.
    void setGetContentsSize() { setMode(true); }
    void setDownloadContents() { setMode(false); }

    int run() override;
    bool getContentSize();
    // The folder ends in "/". An entry that would lie outside it fails the whole archive.
    static bool uncompress(std::string_view archive, std::string_view folder);
    static std::string MD5_DigestString(const std::uint8_t* bytes, unsigned length);

    std::string m_fileName;
    std::vector<Resource> m_resources;
    std::atomic<bool> m_busy = true;
    std::atomic<bool> m_failed = false;
    std::atomic<std::int32_t> m_bytesReceived = 0;
    std::atomic<double> m_contentLength = -1; // while unknown
    std::atomic<bool> m_probeOnly = false;
    std::atomic<double> m_totalKilobytes = 0; // as announced
    std::atomic<double> m_totalBytes = 0;     // as received

private:
    void setMode(bool probeOnly);
    bool fetch();
    void write_data(rt::ByteView data, rt::Bytes& file);

    std::string m_url;
    std::string m_destination;
    std::string m_credential;
};
