#pragma once

#include "control/load/net/CUrlSource.h"

#include <string>

namespace marvik {

// A local file named by a "file:" URL. The path is the URL's, percent-decoded; a file that is not
// there is looked for in each parent directory in turn, up to the root, and last by its bare name
// in the current directory. Only regular files open: a directory, a FIFO or a device counts as
// missing (a device could deliver without end, a FIFO block the worker for ever).
class CFileSource : public CUrlSource {
public:
    CFileSource(const CUrl& url, CPageHost* owner);

    bool Open(bool earlyReturn) override;
    std::size_t Read(void* buffer, std::size_t count) override;

    // The name the last Open found; empty when it found none.
    const std::string& GetFileName() const { return m_fileName; }

protected:
    ~CFileSource() override;

private:
    void CloseFile();

    // Used by the worker only.
    int m_file = -1;
    std::string m_fileName;
};

} // namespace marvik
