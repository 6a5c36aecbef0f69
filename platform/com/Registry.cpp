/*
 * Keeps a tree of RegistryKey objects in one JSON file. Loading goes from readFile through
 * parseDocument to the recursive keyFromJson, and saving goes back through keyToJson, serialise
 * and writeFile. Queries and enumerations load the whole tree again on each call, take no lock and
 * copy their answer out, so nothing is cached between calls. Changes go through update, which
 * holds a WriterLock from before the read until after the rename. Exceptions from parse, read and
 * update are turned into HRESULTs.
 */
#include "platform/com/Registry.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::com {
namespace {

// parseDocument accepts a document only when the format and the version both match exactly, so
// changing either one makes existing files unreadable.
constexpr const char* kFormat = "component-registry";
constexpr int kVersion = 1;
// The limit is inclusive: 16,777,216 bytes pass and one more is refused, for files as well as for
// text given to parse.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// ---- JSON form ----

bool keyFromJson(const QJsonObject& json, RegistryKey& key)
{
    // Both members are optional because keyToJson leaves out empty ones. An absent member becomes
    // an empty object below, so its loop does nothing.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != QLatin1String("values") && it.key() != QLatin1String("keys"))
            return false;
        if (!it.value().isObject())
            return false;
    }
    const QJsonObject values = json.value(QLatin1String("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!it.value().isString())
            return false;
        // Names that differ only in case are one name here.
        if (!key.values.emplace(it.key().toStdString(), it.value().toString().toStdString()).second)
            return false;
    }
    const QJsonObject keys = json.value(QLatin1String("keys")).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const std::string name = it.key().toStdString();
        // Paths are split at "\" and empty parts are dropped, so a key with such a name could
        // never be reached by find.
        if (name.empty() || name.find('\\') != std::string::npos || !it.value().isObject())
            return false;
        auto child = std::make_unique<RegistryKey>();
        if (!keyFromJson(it.value().toObject(), *child))
            return false;
        if (!key.keys.emplace(name, std::move(child)).second)
            return false;
    }
    return true;
}

// A key with neither values nor subkeys becomes {}, which keyFromJson reads back as an empty key.
QJsonObject keyToJson(const RegistryKey& key)
{
    QJsonObject values;
    for (const auto& [name, value] : key.values)
        values.insert(QString::fromStdString(name), QString::fromStdString(value));
    QJsonObject keys;
    for (const auto& [name, child] : key.keys)
        keys.insert(QString::fromStdString(name), keyToJson(*child));
    QJsonObject json;
    if (!values.isEmpty())
        json.insert(QLatin1String("values"), values);
    if (!keys.isEmpty())
        json.insert(QLatin1String("keys"), keys);
    return json;
}

HRESULT parseDocument(const QByteArray& bytes, RegistryKey& root)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return REGDB_E_READREGDB;
    const QJsonObject top = doc.object();
    // A missing or non-numeric version becomes -1 and fails the comparison. The size test rejects
    // any member beyond these three.
    if (top.value(QLatin1String("format")).toString() != QLatin1String(kFormat)
        || top.value(QLatin1String("version")).toInt(-1) != kVersion
        || !top.value(QLatin1String("root")).isObject() || top.size() != 3)
        return REGDB_E_READREGDB;
    // keyFromJson can fail with part of a tree already filled in, so it works on a separate tree
    // and root is replaced only after full success.
    RegistryKey parsed;
    if (!keyFromJson(top.value(QLatin1String("root")).toObject(), parsed))
        return REGDB_E_READREGDB;
    root = std::move(parsed);
    return S_OK;
}

QByteArray serialise(const RegistryKey& root)
{
    QJsonObject top;
    top.insert(QLatin1String("format"), QLatin1String(kFormat));
    top.insert(QLatin1String("version"), kVersion);
    top.insert(QLatin1String("root"), keyToJson(root));
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// ---- Files ----

HRESULT readFile(const std::filesystem::path& file, RegistryKey& root)
{
    // Cleared first, so that a missing file and every failure below leave the caller with an empty
    // tree.
    root = RegistryKey();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a file that does not exist counts as empty. If a denied open did too, update would go
    // on to replace a registry it had not been able to read.
    if (fd < 0)
        return errno == ENOENT ? S_OK : REGDB_E_READREGDB;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxFileSize) {
        ::close(fd);
        return REGDB_E_READREGDB;
    }
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The limit is tested again on the bytes really read, since the file can grow after fstat.
        if (n < 0 || bytes.size() + n > kMaxFileSize) {
            ::close(fd);
            return REGDB_E_READREGDB;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    // A file that exists but holds no bytes is not valid JSON, so it is an error here, unlike a
    // missing file.
    return parseDocument(bytes, root);
}

// write may take fewer bytes than it is offered. If it takes 4096 of 10000, the next round starts
// at offset 4096 and offers the remaining 5904.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

HRESULT writeFile(const std::filesystem::path& file, const RegistryKey& root)
{
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step. Its fixed name relies on the caller holding the writers'
    // lock.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return REGDB_E_WRITEREGDB;
    // The data is forced to disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    const bool written = writeAll(fd, serialise(root)) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write. The rename
    // is reached only when both the writing and the close succeeded.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

// Holds the writers' lock for its lifetime.
class WriterLock {
public:
    // The lock is on a file of its own because the rename puts a new file in the registry's place,
    // and a lock on the old one would no longer keep other writers out. The constructor waits
    // until the lock is free; failure shows only through held().
    explicit WriterLock(const std::filesystem::path& file)
    {
        std::filesystem::path lockFile = file;
        lockFile += ".lock";
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~WriterLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing drops the lock
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Reads the tree and finds a key in it; REGDB_E_KEYMISSING when it is not there.
HRESULT readKey(
    const Registry& registry, std::string_view keyPath, RegistryKey& root, const RegistryKey*& key)
{
    // On success key points into root, so the caller must keep root alive and unchanged while
    // using it. An empty path gives root itself.
    key = nullptr;
    if (HRESULT hr = registry.read(root); FAILED(hr))
        return hr;
    key = root.find(keyPath);
    return key ? S_OK : REGDB_E_KEYMISSING;
}

} // namespace

std::filesystem::path Registry::defaultPath()
{
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* set = std::getenv(kEnvironmentVariable); set && *set)
        return set;
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        config = std::filesystem::temp_directory_path();
    return config / "velmora" / "com-registry.json";
}

HRESULT Registry::parse(std::string_view text, RegistryKey& root)
{
    root = RegistryKey();
    if (text.size() > static_cast<std::size_t>(kMaxFileSize))
        return REGDB_E_READREGDB;
    try {
        return parseDocument(QByteArray(text.data(), static_cast<qsizetype>(text.size())), root);
    } catch (...) {
        return REGDB_E_READREGDB;
    }
}

HRESULT Registry::read(RegistryKey& root) const
{
    try {
        return readFile(file_, root);
    } catch (...) {
        return REGDB_E_READREGDB;
    }
}

HRESULT Registry::update(const std::function<HRESULT(RegistryKey& root)>& change)
{
    try {
        // An error in making the folders is not tested here: if the folder is really missing, the
        // lock file cannot be opened and held() reports it.
        std::error_code ec;
        if (file_.has_parent_path())
            std::filesystem::create_directories(file_.parent_path(), ec);
        WriterLock lock(file_);
        if (!lock.held())
            return REGDB_E_WRITEREGDB;
        RegistryKey root;
        // Read under the lock, so the change starts from what the last writer left.
        if (HRESULT hr = readFile(file_, root); FAILED(hr))
            return hr;
        // The lock is still held here, so the callback must not call update for the same file: the
        // second lock would wait for the first for ever.
        const HRESULT changed = change(root);
        if (FAILED(changed))
            return changed;
        if (HRESULT hr = writeFile(file_, root); FAILED(hr))
            return hr;
        // The callback's own success code is passed on, which is how S_FALSE gets from deleteTree
        // to its caller.
        return changed;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT Registry::queryValue(
    std::string_view keyPath, std::string_view name, std::string& value) const
{
    value.clear();
    RegistryKey root;
    const RegistryKey* key = nullptr;
    if (HRESULT hr = readKey(*this, keyPath, root, key); FAILED(hr))
        return hr;
    auto found = key->values.find(name);
    if (found == key->values.end())
        return REGDB_E_KEYMISSING;
    // A value that exists with empty text gives S_OK and "", so only the result tells it from a
    // missing one.
    value = found->second;
    return S_OK;
}

HRESULT Registry::setValue(std::string_view keyPath, std::string_view name, std::string_view value)
{
    return update([&](RegistryKey& root) {
        // Missing keys along the path are made, and an existing value of that name is replaced but
        // keeps the spelling of its first name.
        root.create(keyPath).values[std::string(name)] = std::string(value);
        return S_OK;
    });
}

HRESULT Registry::createKey(std::string_view keyPath)
{
    return update([&](RegistryKey& root) {
        root.create(keyPath);
        return S_OK;
    });
}

HRESULT Registry::deleteTree(std::string_view keyPath)
{
    // S_FALSE is a success code, so update writes the file again even when nothing was removed. An
    // empty path also ends here, since the root cannot be erased.
    return update([&](RegistryKey& root) { return root.erase(keyPath) ? S_OK : S_FALSE; });
}

HRESULT Registry::enumKeys(std::string_view keyPath, std::vector<std::string>& names) const
{
    names.clear();
    RegistryKey root;
    const RegistryKey* key = nullptr;
    if (HRESULT hr = readKey(*this, keyPath, root, key); FAILED(hr))
        return hr;
    // Lists direct subkeys only, in the map's order without regard to case.
    for (const auto& [name, child] : key->keys)
        names.push_back(name);
    return S_OK;
}

HRESULT Registry::enumValues(
    std::string_view keyPath, std::vector<std::pair<std::string, std::string>>& values) const
{
    values.clear();
    RegistryKey root;
    const RegistryKey* key = nullptr;
    if (HRESULT hr = readKey(*this, keyPath, root, key); FAILED(hr))
        return hr;
    // The default value, if present, comes first, because its empty name sorts before all others.
    values.assign(key->values.begin(), key->values.end());
    return S_OK;
}

} // namespace platform::com
