// The registry's store: the tree over the store file and a journal beside it.
//
// A value is on disk when its write returns, a write costs about its own size, and a write
// changes only what it names, so that processes sharing one store keep each other's values.
// Rewriting the whole store on each write (as a plain file save does) would cost the store's
// size per value; gathering writes in memory loses them when the process ends abnormally, and a
// later flush writes its stale tree over other processes' values. So every change is appended,
// as one line, to a journal beside the store file (<store>.journal) under an exclusive flock on
// the journal, after the tree was brought up to date with what other processes appended. A
// reader takes the store file and the journal (under a shared lock) and replays the journal over
// the store. When the journal grows past a quarter of the store (1 MB at the least), and on
// UpdateFile and FlushRegistry, it is folded: the whole tree is saved into the store file as
// before (a temporary file renamed over it, flushed to the disk) and the journal removed. The
// store file keeps its format, so that every reader of it reads it still; a change replayed over
// a store that already holds it leaves it as it is, so that a fold cut short by a crash loses
// nothing.
//
// The journal belongs to the store file, not to the name it is used by: names that stand for one
// file (through symbolic links) share one journal and one lock, and the store file is looked at
// under the lock before each write and fold, so that a store another program replaced is read again
// and never written over. The journal names the store file it was started on (and each one a fold
// of it made): one whose store another program replaced or rewrote since (a backup restored) is not
// replayed over the new store, and the next write sets it aside and says so. A store file with
// other names (hard links) is read but not written: each name would get a journal of its own, and a
// fold would part the names. The journal is made whole (its first line included) beside the store
// with the store file's owner, group, permissions and access control lists; one of neither the
// store's owner nor this user (planted in a folder anyone may write in) is refused, never read.
// Where no journal can be given to the store's owner, each change is written into the store itself,
// under the store file's lock. A fold that fails fails the write that made it due, and no write
// tries again until the store file or its folder changed, or the journal grew by the size of the
// store.
//
// The journal:
//   Varnix registry journal 1
//   store 2049 1311768 5230 1797451200 123456789
//   set "Software\\Varnix" "Name" string "text" .
//   set "Software\\Varnix" "Count" integer 3 .
//   key "Software\\Varnix\\Empty" .
//   unset "Software\\Varnix" "Name" .
//   erase "Software\\Varnix" .
//   values "Layouts\\Form1" "Width" string "80" "Height" string "20" .
// The store line gives the store file's device, inode, size and content time (seconds,
// nanoseconds), or "none". Names, strings and key paths (names joined by '\') are quoted as in the
// store file. Each change is one line, written by one write call; the closing " ." tells a whole
// line from one a failing write cut short, which is skipped; so is a first line cut short, which
// the next write makes whole. A line written whole that does not read, or a file that does not
// start as a journal, is reported by the next write, which sets the journal aside and keeps the
// rest. A write is in the file when it returns, so that no end of the process (kill -9 included)
// loses it; UpdateFile and FlushRegistry also make it durable on the disk. A write that fails (a
// full disk) raises, takes its partial line back and keeps the change waiting for the next write,
// which writes it first.
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/RegistryStoreImpl.h"

namespace vcl::registry {

namespace {

constexpr const char* JournalHeader = "Varnix registry journal 1";
// The store file a journal was started on (and each one a fold made of it): its device, inode,
// size and content time. It has no closing " .", so that a reader that does not know it passes
// it over as a line cut short.
constexpr const char* StoreIdWord = "store ";
// The journal is folded into the store once it is larger than a quarter of the store, and not
// before it holds this much: rewriting the store then costs about four times what was appended,
// and a reader replays at most a quarter of the store's size over it.
constexpr Int64 SmallestFold = Int64{1} << 20;

// <store>.journal beside the store; a store name as long as the folder allows is cut short to
// leave room for the ending.
String JournalNameOf(const String& fileName) {
  const String folder = ExtractFilePath(fileName);
  const String ending = ".journal";
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  const size_t room = static_cast<size_t>(longest > 16 ? longest : 255) - ending.size();
  String name = ExtractFileName(fileName);
  if (name.size() > room) {
    name.resize(room);
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  return folder + name + ending;
}

// ---- Changes as journal lines ----

void AppendChangeLine(String& out, const TChange& change) {
  static const char* const words[] = {"key ", "set ", "unset ", "erase ", "values "};
  out += words[static_cast<int>(change.Kind)];
  AppendQuoted(out, change.Path);
  switch (change.Kind) {
    case TChangeKind::MakeKey:
    case TChangeKind::EraseKey:
      break;
    case TChangeKind::SetValue:
      out += ' ';
      AppendValue(out, change.Value);
      break;
    case TChangeKind::EraseValue:
      out += ' ';
      AppendQuoted(out, change.Value.Name);
      break;
    case TChangeKind::SetValues:
      for (const TRegValue& value : change.Values) {
        out += ' ';
        AppendValue(out, value);
      }
      break;
  }
  out += " .\n";
}

String ScanPath(TLineScanner& scan) {
  const std::vector<String> parts = SplitKeyPath(scan.Quoted());
  if (parts.size() > MaxKeyDepth) scan.Fail("the key is deeper than " + std::to_string(MaxKeyDepth) + " levels");
  for (const String& part : parts)
    if (const String problem = NameProblem(part, true); !problem.empty()) scan.Fail(problem);
  return JoinPath(parts);
}

// The change of a journal line; raises EReadError for a line that is not one.
TChange ScanChange(TLineScanner& scan) {
  TChange change;
  const String word = scan.Word();
  if (word == "key") {
    change.Path = ScanPath(scan);
  } else if (word == "set") {
    change.Kind = TChangeKind::SetValue;
    change.Path = ScanPath(scan);
    change.Value = ScanValue(scan);
  } else if (word == "unset") {
    change.Kind = TChangeKind::EraseValue;
    change.Path = ScanPath(scan);
    change.Value.Name = scan.Quoted();
  } else if (word == "erase") {
    change.Kind = TChangeKind::EraseKey;
    change.Path = ScanPath(scan);
    if (change.Path.empty()) scan.Fail("the root key cannot be erased");
  } else if (word == "values") {
    change.Kind = TChangeKind::SetValues;
    change.Path = ScanPath(scan);
    for (;;) {
      if (scan.AtEnd()) scan.Fail("' .' expected");
      if (scan.Peek() == '.') break;
      change.Values.push_back(ScanValue(scan));
    }
  } else {
    scan.Fail("a change expected");
  }
  if (scan.Word() != "." || !scan.AtEnd()) scan.Fail("' .' expected at the end");
  return change;
}

void FlockRetrying(int fd, int operation) {
  while (::flock(fd, operation) != 0)
    if (errno != EINTR) throw ERegistryException(String("Cannot lock the registry journal: ") + std::strerror(errno));
}

}  // namespace

// ---- The store ---------------------------------------------------------------------------------

namespace {

void ForgetJournalsAfterFork();

// The file fileName stands for: its symbolic links followed (a link to nothing stands for the file
// it names) and its folder by its real path.
String ResolvedName(const String& fileName) {
  constexpr int MostLinks = 40;  // as the system follows
  String path = fileName;
  for (int links = 0; links < MostLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    String link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) == link.size()) break;
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : ExtractFilePath(path) + link;
  }
  const String folder = ExtractFileDir(path);
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.empty() ? "." : folder.c_str(), nullptr),
                                                     &std::free);
  return real ? IncludeTrailingPathDelimiter(String(real.get())) + ExtractFileName(path) : path;
}

// Whether a line of the journal was written whole: a write cut short never wrote its end.
bool EndsWhole(const String& line) { return line.size() >= 2 && line.compare(line.size() - 2, 2, " .") == 0; }

}  // namespace

TRegistryStore::TRegistryStore(String fileName) : FFileName(std::move(fileName)) {
  if (FFileName.empty()) return;
  FStoreName = ResolvedName(FFileName);
  FJournalName = JournalNameOf(FStoreName);
  static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, ForgetJournalsAfterFork) == 0;
  (void)forkHandled;
}

TRegistryStore::~TRegistryStore() {
  CloseJournal();
  UnlockStoreFile();
}

// The key at path, made (with its parents) when missing. The last one is kept at hand: writes
// one by one mostly go to one key.
TRegKey& TRegistryStore::MadeKey(const String& path) {
  if (FLastKey && FLastKeyPath == path) return *FLastKey;
  TRegKey* key = &FRoot;
  bool added = false;
  for (const String& part : SplitKeyPath(path)) key = key->FindOrAdd(part, added);
  FLastKeyPath = path;
  FLastKey = key;
  return *key;
}

void TRegistryStore::Apply(const TChange& change) {
  switch (change.Kind) {
    case TChangeKind::MakeKey:
      MadeKey(change.Path);
      break;
    case TChangeKind::SetValue: {
      // The name keeps the case it was made with.
      TRegValue& value = MadeKey(change.Path).SetValue(change.Value.Name);
      value.Type = change.Value.Type;
      value.Text = change.Value.Text;
      value.Int = change.Value.Int;
      break;
    }
    case TChangeKind::EraseValue:
      if (TRegKey* key = FindKey(FRoot, change.Path)) key->EraseValue(change.Value.Name);
      break;
    case TChangeKind::EraseKey: {
      FLastKey = nullptr;  // it may be this key or below it
      std::vector<String> parts = SplitKeyPath(change.Path);
      const String name = parts.back();
      parts.pop_back();
      if (TRegKey* parent = FindKey(FRoot, JoinPath(parts))) parent->EraseKey(name);
      break;
    }
    case TChangeKind::SetValues:
      MadeKey(change.Path).SetValues(change.Values);
      break;
  }
}

TRegistryStore::TFileId TRegistryStore::IdOf(const String& fileName) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) return TFileId();
  return TFileId{true,
                 static_cast<Int64>(st.st_size),
                 static_cast<Int64>(st.st_mtim.tv_sec),
                 static_cast<Int64>(st.st_mtim.tv_nsec),
                 static_cast<Int64>(st.st_ctim.tv_sec),
                 static_cast<Int64>(st.st_ctim.tv_nsec),
                 static_cast<Int64>(st.st_ino),
                 static_cast<Int64>(st.st_dev),
                 static_cast<Int64>(st.st_nlink),
                 static_cast<unsigned>(st.st_mode & 0666),
                 static_cast<unsigned>(st.st_uid)};
}

void TRegistryStore::Fail(const String& what, int error) const {
  throw ERegistryException(what + " " + FFileName + " (its journal " + FJournalName + "): " + std::strerror(error));
}

// Nothing changed since the tree was brought up to date: the store file is the one read and the
// journal holds no more than was taken in.
bool TRegistryStore::UpToDate() const {
  if (!FLoaded || IdOf(FStoreName) != FBase) return false;
  struct stat st {};
  if (::stat(FJournalName.c_str(), &st) != 0) return FJournalInode == 0;
  return static_cast<Int64>(st.st_ino) == FJournalInode && static_cast<Int64>(st.st_size) == FJournalRead;
}

TRegKey& TRegistryStore::Root() {
  if (FFileName.empty() || UpToDate()) return FRoot;
  const bool locked = LockJournal(LOCK_SH, false);
  auto unlock = Finally([&] {
    if (locked && FJournal >= 0) ::flock(FJournal, LOCK_UN);
  });
  CatchUp(false);
  return FRoot;
}

// A journal is taken in only when it is a plain file of its own, of the store's owner or of this
// user: one another user planted beside the store (in a folder anyone may write in) would choose
// values for the store's owner.
void TRegistryStore::CheckJournalTrusted(int fd, const struct stat& st) const {
  const char* why = nullptr;
  if (!S_ISREG(st.st_mode))
    why = "it is not a regular file";
  else if (st.st_nlink > 1)
    why = "it has other names (links)";
  else if (st.st_uid != ::geteuid()) {
    const TFileId store = IdOf(FStoreName);
    if (!store.Exists || st.st_uid != store.Owner) why = "it belongs to neither the store's owner nor this user";
  }
  if (!why) return;
  ::close(fd);
  throw ERegistryException("Cannot use the journal " + FJournalName + " of the registry " + FFileName + ": " + why +
                           "; it is not read");
}

// Makes the journal with its first line, owned and shared as the store file is; -1 when one was
// made meanwhile (or none can be made and the store is written straight instead).
int TRegistryStore::MakeJournal() {
  const TFileId store = IdOf(FStoreName);
  const int fd = CreateFileLike(FJournalName, JournalStart(store), store.Exists ? FStoreName : String());
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_APPEND);
    return fd;
  }
  if (errno == EEXIST) return -1;
  // A journal the store's owner could not take in (the user may not give it to them), or none
  // beside a store the user may write in a folder the user may not: each change is written into
  // the store itself.
  if ((errno == EPERM || errno == EACCES) && store.Exists && FWriteRefusal == 0) {
    FDirect = true;
    return -1;
  }
  FJournalUnavailable = true;
  Fail("Cannot write", errno);
}

void TRegistryStore::OpenJournal(bool create) {
  CloseJournal();
  FDirect = false;
  for (;;) {
    const int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(FJournalName.c_str(), flags);
    FJournalWritable = fd >= 0;
    // A store the user may read but not write is read still.
    if (fd < 0 && errno == EACCES) fd = ::open(FJournalName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      if (!create) return;
      fd = MakeJournal();
      if (fd < 0 && FDirect) return;
      if (fd < 0) continue;  // made by another process meanwhile
      FJournalWritable = true;
    }
    FJournalUnavailable = fd < 0;
    if (fd < 0) Fail(create ? "Cannot write" : "Cannot read", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int error = errno;
      ::close(fd);
      Fail("Cannot read", error);
    }
    CheckJournalTrusted(fd, st);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FJournal = fd;
    return;
  }
}

void TRegistryStore::CloseJournal() {
  if (FJournal >= 0) ::close(FJournal);
  FJournal = -1;
  FJournalWritable = false;
}

// The journal's name removed and its descriptor closed: nothing of it is taken in any more. A
// journal that cannot be removed (a folder the user may not write) is emptied instead, which
// tells every other process to read the store again.
void TRegistryStore::RemoveJournal() {
  if (::unlink(FJournalName.c_str()) != 0 && FJournal >= 0 && ::ftruncate(FJournal, 0) != 0) {
    // Its changes are in the store: replaying them again leaves the store as it is.
  }
  CloseJournal();
  FJournalInode = 0;
}

void TRegistryStore::ForgetJournal() {
  // The descriptors are the parent's too: closing the child's copies keeps the parent's locks.
  CloseJournal();
  if (FStoreLock >= 0) ::close(FStoreLock);
  FStoreLock = -1;
}

// Opens the journal (made when create) and locks it; false when there is none. A journal
// folded away while the lock was awaited is no longer the journal: the one now under the name
// is taken.
bool TRegistryStore::LockJournal(int operation, bool create) {
  for (;;) {
    if (FJournal < 0 || (create && !FJournalWritable)) OpenJournal(create);
    if (FJournal < 0) return false;
    FlockRetrying(FJournal, operation);
    // A fold removes the journal it folded, and a damaged one is renamed aside: only the file
    // under the name when the lock is held is the journal.
    struct stat named {};
    if (::fstat(FJournal, &FLocked) == 0 && FLocked.st_nlink > 0 && ::lstat(FJournalName.c_str(), &named) == 0 &&
        named.st_ino == FLocked.st_ino && named.st_dev == FLocked.st_dev)
      return true;
    ::flock(FJournal, LOCK_UN);
    CloseJournal();
  }
}

// Locks the store file itself, for a write into it: a fold, or a change written straight into a
// store that has no journal. The file under the name when the lock is held is the one locked.
void TRegistryStore::LockStoreFile() {
  if (FStoreLock >= 0) return;
  for (;;) {
    const int fd = ::open(FStoreName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;  // a new store: nobody writes it but through its journal
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      return;
    }
    FlockRetrying(fd, LOCK_EX);
    if (::stat(FStoreName.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
      FStoreLock = fd;
      return;
    }
    ::close(fd);
  }
}

void TRegistryStore::UnlockStoreFile() {
  if (FStoreLock >= 0) ::close(FStoreLock);
  FStoreLock = -1;
}

// Brings the tree up to date: the store file read again when it changed, what the journal holds
// beyond what was taken in replayed, and the changes waiting here made again over them. Runs
// under the journal's lock when there is a journal; the store file is looked at each time, so
// that one replaced by another program (a restore, a sync tool) is read and never written over.
void TRegistryStore::CatchUp(bool) {
  const bool hasJournal = FJournal >= 0;  // locked: FLocked is its state
  const Int64 journalInode = hasJournal ? static_cast<Int64>(FLocked.st_ino) : 0;
  const Int64 journalSize = hasJournal ? static_cast<Int64>(FLocked.st_size) : 0;
  const TFileId base = IdOf(FStoreName);
  // A journal made since the last look holds only what was written since.
  const bool whole = !FLoaded || base != FBase || (FJournalInode != 0 && journalInode != FJournalInode) ||
                     journalSize < FJournalRead;
  if (whole) {
    FLoaded = false;
    TRegKey tree;
    if (base.Exists || NameIsThere(FFileName)) ReadStoreFile(tree);
    FRoot = std::move(tree);
    FLastKey = nullptr;
    FBase = IdOf(FStoreName) == base ? base : TFileId();
    // Whether the user may write the store, asked again when the file or its mode changes.
    FWriteRefusal = base.Exists && ::faccessat(AT_FDCWD, FStoreName.c_str(), W_OK, AT_EACCESS) != 0 ? errno : 0;
    FOtherNames = base.Links > 1;
    FJournalRead = 0;
    FTornTail = false;
  }
  FJournalInode = journalInode;
  const bool replayed = journalSize > FJournalRead;
  if (replayed) Replay(FJournalRead, journalSize);
  if (whole || replayed)
    for (const TChange& change : FWaiting) Apply(change);
  FLoaded = true;
}

// Replays the journal's bytes from..to over the tree. Under the lock no write is under way: a
// last line without its end was cut short by a write that failed, and is passed over; so is a
// first line cut short (the journal's start torn), which the next write repairs. A line written
// whole that does not read is damage, reported by the next write; a file that does not start
// as a journal is not replayed at all.
void TRegistryStore::Replay(Int64 from, Int64 to) {
  String bytes(static_cast<size_t>(to - from), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const off_t at = static_cast<off_t>(from) + static_cast<off_t>(done);
    const ssize_t n = ::pread(FJournal, bytes.data() + done, bytes.size() - done, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read", errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  size_t pos = 0;
  if (from == 0) {
    FJournalLines = 0;
    FTornStart = false;
    FDamage.clear();
    const size_t end = bytes.find('\n');
    const String first = bytes.substr(0, end);
    if (first != JournalHeader) {
      if (String(JournalHeader).compare(0, first.size(), first) != 0) {
        FDamage = "Registry file " + FJournalName + " line 1: '" + JournalHeader + "' expected";
        FJournalRead = to;
        return;
      }
      FTornStart = true;
    }
    if (end == String::npos) {
      FTornTail = !bytes.empty();
      FJournalRead = from + static_cast<Int64>(bytes.size());
      return;
    }
    pos = end + 1;
    FJournalLines = 1;
    FJournalChanges = 0;
    // A journal started on a store file that was since replaced (a backup restored over it) holds
    // changes of a store that is gone: it is not replayed, and the next write sets it aside.
    FJournalReplaced = !StartedOn(bytes);
    if (FJournalReplaced) {
      FJournalRead = to;
      return;
    }
  }
  while (pos < bytes.size()) {
    const size_t end = bytes.find('\n', pos);
    if (end == String::npos) break;
    const String line = bytes.substr(pos, end - pos);
    pos = end + 1;
    TLineScanner scan(line, FJournalName, ++FJournalLines);
    if (scan.AtEnd() || line.starts_with(StoreIdWord)) continue;
    ++FJournalChanges;
    try {
      Apply(ScanChange(scan));
    } catch (const EReadError& e) {
      // A line a failed write cut short is passed over; one written whole is damage.
      if (EndsWhole(line) && FDamage.empty()) FDamage = e.Message();
    }
  }
  FTornTail = pos < bytes.size();
  FJournalRead = from + static_cast<Int64>(bytes.size());
}

// Reads the store file into tree. A writer rewriting it in place (another user's store written
// through its group) may be caught between two of its writes: a store that does not read is read
// again while it keeps changing, and reported damaged only once it has been left alone.
void TRegistryStore::ReadStoreFile(TRegKey& tree) {
  constexpr Int64 LeftAlone = 1000000000, Step = 10000000;  // nanoseconds
  const auto now = [] {
    timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<Int64>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  const Int64 deadline = now() + LeftAlone + 200000000;
  for (;;) {
    const TFileId before = IdOf(FStoreName);
    try {
      bool bom = false;
      ParseStore(detail::ReadTextFile(FFileName, bom), FFileName, tree);
      return;
    } catch (const EReadError&) {
      if (!before.Exists) throw;
      for (;;) {
        const TFileId id = IdOf(FStoreName);
        if (id != before) break;
        if (now() - (id.Seconds * 1000000000 + id.Nanoseconds) >= LeftAlone) throw;
        if (now() >= deadline) break;
        const timespec step{0, Step};
        ::nanosleep(&step, nullptr);
      }
      if (now() >= deadline)
        throw EFOpenError("Cannot read \"" + FFileName + "\": it kept changing while it was read");
    }
  }
}

void TRegistryStore::MakeFolder() const {
  const String dir = ExtractFileDir(FStoreName);
  if (!dir.empty() && !DirectoryExists(dir) && !ForceDirectories(dir))
    throw ERegistryException("Cannot create the folder " + dir);
}

// A store file the user may not write is not written through the journal either.
// A store with other names (hard links) is not written either: its journal is found by the name
// it is used by, so each name would get a journal of its own, and a fold renamed over one name
// would part it from the others.
void TRegistryStore::CheckWritable() const {
  if (FWriteRefusal != 0) throw ERegistryException("Cannot write " + FFileName + ": " + std::strerror(FWriteRefusal));
  if (FOtherNames)
    throw ERegistryException("Cannot write " + FFileName +
                             ": the file has other names (hard links), which would no longer share its values; "
                             "it is read, not written");
}

// Appends the waiting changes in one write; one that fails takes back what it wrote. A journal
// whose start was torn and that holds nothing else starts again.
void TRegistryStore::WriteWaitingLocked() {
  if (FWaiting.empty()) return;
  if (FTornStart && FJournalLines == 0 && ::ftruncate(FJournal, 0) == 0) {
    FJournalRead = 0;
    FTornStart = FTornTail = false;
  }
  String bytes;
  if (FJournalRead == 0) bytes = JournalStart(FBase);
  else if (FTornTail) bytes = "\n";
  // A journal that holds no change yet may name a store another process replaced meanwhile: it
  // names the store its first change is made on.
  if (FJournalRead > 0 && FJournalChanges == 0) {
    const String start = JournalStart(FBase);
    bytes += start.substr(start.find('\n') + 1);
  }
  for (const TChange& change : FWaiting) AppendChangeLine(bytes, change);
  TFileSizeSignalHeld held;
  if (const int error = WriteAll(FJournal, bytes)) {
    if (::ftruncate(FJournal, static_cast<off_t>(FJournalRead)) == 0 && FJournalRead == 0) RemoveJournal();
    Fail("Cannot write", error);
  }
  FJournalRead += static_cast<Int64>(bytes.size());
  FJournalLines += static_cast<Integer>(std::count(bytes.begin(), bytes.end(), '\n'));
  FJournalChanges += static_cast<Integer>(FWaiting.size());
  FTornTail = false;
  FWaiting.clear();
}

// Writes the whole tree into the store file, under the store file's lock and over the store as
// it is now, and lets the journal go (set aside under asideName when given).
void TRegistryStore::FoldLocked(const String& asideName) {
  LockStoreFile();
  auto unlock = Finally([this] { UnlockStoreFile(); });
  if (IdOf(FStoreName) != FBase) {
    // Another program replaced the store: its values are read, the journal replayed over them.
    if (FJournal >= 0) ::fstat(FJournal, &FLocked);
    CatchUp(true);
  }
  String text = String(FileHeader) + "\n";
  WriteTree(FRoot, text);
  try {
    // The journal names the new store file before it takes the name: a fold cut short after the
    // rename leaves a journal that still belongs to the store.
    SaveFileWhole(FStoreName, text, 0600, [this, &asideName](const struct stat& made) {
      if (FJournal >= 0 && FJournalWritable && asideName.empty()) {
        TFileId id;
        id.Exists = true;
        id.Device = static_cast<Int64>(made.st_dev);
        id.Inode = static_cast<Int64>(made.st_ino);
        id.Size = static_cast<Int64>(made.st_size);
        id.Seconds = static_cast<Int64>(made.st_mtim.tv_sec);
        id.Nanoseconds = static_cast<Int64>(made.st_mtim.tv_nsec);
        const String start = JournalStart(id);
        [[maybe_unused]] const int error = WriteAll(FJournal, start.substr(start.find('\n') + 1));
      }
    });
  } catch (const EStreamError& e) {
    throw ERegistryException(e.Message());
  }
  FBase = IdOf(FStoreName);
  FWriteRefusal = 0;
  FWaiting.clear();
  FFoldRefused.reset();
  if (FJournal >= 0 && !asideName.empty()) {
    if (::rename(FJournalName.c_str(), asideName.c_str()) != 0) {
      const int error = errno;
      throw ERegistryException("Cannot set aside the journal " + FJournalName + ": " + std::strerror(error));
    }
    CloseJournal();  // a journal under the name now is another process's new one
  }
  if (FJournal >= 0) RemoveJournal();
  FJournalInode = 0;
  FJournalRead = 0;
  FJournalLines = FJournalChanges = 0;
  FJournalReplaced = false;
  FTornTail = FTornStart = false;
  FDamage.clear();
}

// Whether the fold that failed last would fail again: neither the store file nor its folder
// changed since. What stopped it may also go away unseen (room made elsewhere on the disk, the
// file size limit raised): it is tried again once the journal grew by the store's size, so that
// the tries cost a share of the writes and the journal does not grow without bound.
bool TRegistryStore::FoldRefusedStill() const {
  return FFoldRefused && FJournalRead < FFoldRefused->JournalSize + std::max(SmallestFold, FBase.Size) &&
         IdOf(FStoreName) == FFoldRefused->Store && IdOf(ExtractFileDir(FStoreName)) == FFoldRefused->Folder;
}

// The fold a write makes due. One that fails fails the write with the reason (its change is in
// the journal), and no write tries again until the store file or its folder changed.
void TRegistryStore::FoldDue() {
  const bool due = FTornStart || !FBase.Exists || FJournalRead > std::max(SmallestFold, FBase.Size / 4);
  if (!due || FoldRefusedStill()) return;
  try {
    FoldLocked();
  } catch (const Exception& e) {
    FFoldRefused = TFoldRefusal{IdOf(FStoreName), IdOf(ExtractFileDir(FStoreName)), FJournalRead};
    throw ERegistryException(e.Message() + "; the change is kept in the journal " + FJournalName);
  }
}

// A journal with a damaged line, or one that is no journal, is reported by the first write that
// meets it: its other values are written into the store and it is set aside beside it, so that
// the next write goes on.
void TRegistryStore::ReportDamage() {
  if (FDamage.empty() || FJournal < 0 || FDamageReported == FJournalInode) return;
  FDamageReported = FJournalInode;
  const String damage = FDamage, aside = FJournalName + ".damaged";
  try {
    FoldLocked(aside);
  } catch (const Exception& e) {
    throw ERegistryException(damage + "; " + e.Message());
  }
  throw ERegistryException(damage + "; the journal was set aside as " + aside + ", the rest of it kept in " +
                           FFileName + "; nothing was written");
}

// A journal started on a store file since replaced is set aside by the first write that meets
// it, under a name of its own, and that write reports it: its changes were made to a store that
// is gone, so they are neither replayed over the new one nor dropped unseen.
void TRegistryStore::ReportReplaced() {
  if (!FJournalReplaced || FJournal < 0) return;
  String aside = FJournalName + ".replaced";
  for (int n = 1; ::renameat2(AT_FDCWD, FJournalName.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0; ++n) {
    if (errno != EEXIST || n > 100) Fail("Cannot set aside the journal of a replaced store", errno);
    aside = FJournalName + ".replaced." + std::to_string(n);
  }
  CloseJournal();
  FJournalInode = FJournalRead = 0;
  FJournalLines = FJournalChanges = 0;
  FJournalReplaced = FTornTail = FTornStart = false;
  throw ERegistryException("The journal " + FJournalName + " was started on a store file that another program " +
                           "replaced or rewrote since (a backup restored?): its changes were not made to " + FFileName +
                           "; it was set aside as " + aside + "; nothing was written");
}

// The journal's first lines: its header, and the store file it is started on.
String TRegistryStore::JournalStart(const TFileId& store) const {
  String start = String(JournalHeader) + "\n" + StoreIdWord;
  if (!store.Exists) return start + "none\n";
  for (const Int64 n : {store.Device, store.Inode, store.Size, store.Seconds, store.Nanoseconds})
    start += std::to_string(n) + ' ';
  start.back() = '\n';
  return start;
}

// Whether the journal's bytes (from its start) belong to the store file as it is: it names the
// file among the stores it was started on or folded into. A journal that names none (written
// before journals named their store), or that holds no change yet (one made while another
// process folded), is taken as the store's.
bool TRegistryStore::StartedOn(const String& bytes) const {
  const String mine = JournalStart(IdOf(FStoreName));
  const String id = mine.substr(mine.find('\n') + 1);
  bool named = false, changes = false;
  for (size_t pos = bytes.find('\n'); pos != String::npos && pos + 1 < bytes.size();) {
    const size_t start = pos + 1, end = bytes.find('\n', start);
    if (end == String::npos) break;
    if (bytes.compare(start, std::strlen(StoreIdWord), StoreIdWord) != 0) {
      changes = true;
    } else if (bytes.compare(start, end + 1 - start, id) == 0) {
      return true;
    } else {
      named = true;
    }
    pos = end;
  }
  return !named || !changes;
}

namespace {
void WriteWaitingAtExit();
}

// Takes the journal's lock to write, the tree brought up to date; the result lets it go. What
// cannot be read or written is refused before a journal is made; a journal made here that got
// nothing is removed. Without a journal (none can be made) the store file's lock is taken.
TRegistryStore::TUnlock TRegistryStore::LockToWrite() {
  if (FJournal < 0 || !FJournalWritable) {
    Root();
    CheckWritable();
    MakeFolder();
  }
  LockJournal(LOCK_EX, true);
  if (FDirect) LockStoreFile();
  TUnlock unlock(this);
  CatchUp(true);
  CheckWritable();
  ReportDamage();
  ReportReplaced();
  return unlock;
}

TRegistryStore::TUnlock::~TUnlock() {
  if (!FStore) return;
  FStore->UnlockStoreFile();
  if (FStore->FJournal < 0) return;
  struct stat st {};
  if (FStore->FJournalChanges == 0 && !FStore->FTornStart && !FStore->FJournalReplaced &&
      ::fstat(FStore->FJournal, &st) == 0 && static_cast<Int64>(st.st_size) == FStore->FJournalRead) {
    FStore->RemoveJournal();
    return;
  }
  ::flock(FStore->FJournal, LOCK_UN);
}

void TRegistryStore::Change(const std::function<std::optional<TChange>(TRegKey& root)>& decide) {
  if (FFileName.empty()) {
    if (const std::optional<TChange> change = decide(FRoot)) Apply(*change);
    return;
  }
  auto keepWaiting = [this](TChange change) {
    FWaiting.push_back(std::move(change));
    Apply(FWaiting.back());
    static const bool atExit = std::atexit(WriteWaitingAtExit) == 0;
    (void)atExit;
  };
  std::optional<TUnlock> unlock;
  try {
    FJournalUnavailable = false;
    unlock.emplace(LockToWrite());
  } catch (const ERegistryException&) {
    // A journal that cannot be made now (a full disk): the change waits, decided on the tree as
    // last read.
    if (!FJournalUnavailable) throw;
    if (std::optional<TChange> change = decide(FRoot)) keepWaiting(std::move(*change));
    throw;
  }
  std::optional<TChange> change = decide(FRoot);
  if (!change) return;
  keepWaiting(std::move(*change));
  if (FJournal < 0) {
    FoldLocked();
    return;
  }
  WriteWaitingLocked();
  // A new store gets its file at once; a journal grown past a quarter of the store is folded, and
  // one whose start was torn is made whole so.
  FoldDue();
}

void TRegistryStore::WriteWaiting() {
  if (FWaiting.empty()) return;
  auto unlock = LockToWrite();
  if (FJournal < 0) {
    FoldLocked();
    return;
  }
  WriteWaitingLocked();
}

void TRegistryStore::Fold() {
  if (FFileName.empty()) return;
  struct stat st {};
  if (FWaiting.empty() && ::lstat(FJournalName.c_str(), &st) != 0) return;  // all in the store file
  auto unlock = LockToWrite();
  if (FJournal >= 0) WriteWaitingLocked();
  try {
    FoldLocked();
  } catch (const Exception&) {
    FFoldRefused = TFoldRefusal{IdOf(FStoreName), IdOf(ExtractFileDir(FStoreName)), FJournalRead};
    throw;
  }
}

// ---- Which store ------------------------------------------------------------------------------

namespace {

enum class TStoreKind { DefaultFile, File, Memory };

struct TStoreChoice {
  TStoreKind Kind = TStoreKind::DefaultFile;
  std::unique_ptr<TRegistryStore> Store;
  // Stores left with changes they could not write: written when chosen again, at the latest at
  // the end of the program.
  std::vector<std::unique_ptr<TRegistryStore>> Left;
  String ApplicationName;
};

TStoreChoice& Choice() {
  static auto* choice = new TStoreChoice();
  return *choice;
}

void ForgetJournalsAfterFork() {
  TStoreChoice& c = Choice();
  if (c.Store) c.Store->ForgetJournal();
  for (auto& store : c.Left) store->ForgetJournal();
}

// A normal end of the program writes what still waits; it can only say so when that fails.
void WriteWaitingAtExit() {
  TStoreChoice& c = Choice();
  auto write = [](TRegistryStore& store) {
    try {
      store.WriteWaiting();
    } catch (const Exception& e) {
      std::fprintf(stderr, "%s\n", e.Message().c_str());
    }
  };
  if (c.Store) write(*c.Store);
  for (auto& store : c.Left) write(*store);
}

// The store in use is left. Its waiting changes are written; what still cannot be is kept with
// the store, which is not an error of choosing another (the failed write raised already).
void LeaveStore() {
  TStoreChoice& c = Choice();
  if (!c.Store) return;
  try {
    c.Store->WriteWaiting();
  } catch (const Exception&) {
  }
  if (c.Store->HasWaiting()) c.Left.push_back(std::move(c.Store));
  c.Store.reset();
}

// The store of the file: one left with waiting changes (under this name or another that stands
// for the same file), or a new one.
std::unique_ptr<TRegistryStore> TakeStore(const String& fileName) {
  TStoreChoice& c = Choice();
  auto store = std::make_unique<TRegistryStore>(fileName);
  for (auto it = c.Left.begin(); it != c.Left.end(); ++it)
    if ((*it)->StoreName() == store->StoreName()) {
      std::unique_ptr<TRegistryStore> left = std::move(*it);
      c.Left.erase(it);
      return left;
    }
  return store;
}

String SafeApplicationName(const String& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != String::npos ||
      name.find('\0') != String::npos)
    return "varnix";
  return name;
}

}  // namespace

TRegistryStore& Store() {
  TStoreChoice& c = Choice();
  if (c.Kind == TStoreKind::DefaultFile) {
    const String file = DefaultRegistryFileName();
    if (!c.Store || c.Store->FileName() != file) {
      LeaveStore();
      c.Store = TakeStore(file);
    }
  }
  return *c.Store;
}

}  // namespace vcl::registry

namespace vcl {

using registry::Choice;
using registry::LeaveStore;
using registry::TakeStore;
using registry::TStoreKind;

void UseMemoryRegistry() {
  LeaveStore();
  Choice().Kind = TStoreKind::Memory;
  Choice().Store = std::make_unique<registry::TRegistryStore>(String());
}

void UseRegistryFile(const String& fileName) {
  if (fileName.empty()) throw ERegistryException("The registry needs a file name");
  LeaveStore();
  Choice().Kind = TStoreKind::File;
  Choice().Store = TakeStore(fileName);
}

void UseDefaultRegistryFile() {
  LeaveStore();
  Choice().Kind = TStoreKind::DefaultFile;
}

void FlushRegistry() { registry::Store().Fold(); }

String RegistryFileName() { return registry::Store().FileName(); }

void SetRegistryApplicationName(const String& name) { Choice().ApplicationName = registry::SafeApplicationName(name); }

String RegistryApplicationName() {
  if (!Choice().ApplicationName.empty()) return Choice().ApplicationName;
  return registry::SafeApplicationName(program_invocation_short_name ? program_invocation_short_name : "");
}

String DefaultRegistryFileName() {
  String base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    String homeDir = home && home[0] == '/' ? String(home) : String();
    if (homeDir.empty())
      if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    if (homeDir.empty()) throw ERegistryException("No home folder for the registry");
    base = homeDir + "/.config";
  }
  return IncludeTrailingPathDelimiter(base) + RegistryApplicationName() + "/registry";
}

}  // namespace vcl
