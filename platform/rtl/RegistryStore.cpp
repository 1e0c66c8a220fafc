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
// nothing. The journal is made with the store file's permissions.
//
// The journal:
//   Varnix registry journal 1
//   set "Software\\Varnix" "Name" string "text" .
//   set "Software\\Varnix" "Count" integer 3 .
//   key "Software\\Varnix\\Empty" .
//   unset "Software\\Varnix" "Name" .
//   erase "Software\\Varnix" .
//   values "Layouts\\Form1" "Width" string "80" "Height" string "20" .
// Names, strings and key paths (names joined by '\') are quoted as in the store file. Each
// change is one line, written by one write call; the closing " ." tells a whole line from
// one a failing write cut short, which is skipped. A write is in the file when it returns, so
// that no end of the process (kill -9 included) loses it; UpdateFile and FlushRegistry also make
// it durable on the disk. A write that fails (a full disk) raises, takes its partial line back
// and keeps the change waiting for the next write, which writes it first.
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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
}

TRegistryStore::TRegistryStore(String fileName) : FFileName(std::move(fileName)) {
  if (FFileName.empty()) return;
  FJournalName = JournalNameOf(FFileName);
  static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, ForgetJournalsAfterFork) == 0;
  (void)forkHandled;
}

TRegistryStore::~TRegistryStore() { CloseJournal(); }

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
                 static_cast<unsigned>(st.st_mode & 0666)};
}

void TRegistryStore::Fail(const String& what, int error) const {
  throw ERegistryException(what + " " + FFileName + " (its journal " + FJournalName + "): " + std::strerror(error));
}

// Nothing changed since the tree was brought up to date: the store file is the one read and the
// journal holds no more than was taken in.
bool TRegistryStore::UpToDate() const {
  if (!FLoaded || IdOf(FFileName) != FBase) return false;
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

void TRegistryStore::OpenJournal(bool create) {
  CloseJournal();
  const int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
  // Whom the store file lets read and write its values may read and write them in the journal.
  int fd = ::open(FJournalName.c_str(), flags, FBase.Exists ? static_cast<mode_t>(FBase.Mode) : 0600);
  FJournalWritable = fd >= 0;
  // A store the user may read but not write is read still.
  if (fd < 0 && !create && errno == EACCES) fd = ::open(FJournalName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && !create && errno == ENOENT) return;
  FJournalUnavailable = fd < 0;
  if (fd < 0) Fail(create ? "Cannot write" : "Cannot read", errno);
  FJournal = fd;
}

void TRegistryStore::CloseJournal() {
  if (FJournal >= 0) ::close(FJournal);
  FJournal = -1;
  FJournalWritable = false;
}

// The journal's name removed and its descriptor closed: nothing of it is taken in any more.
void TRegistryStore::RemoveJournal() {
  ::unlink(FJournalName.c_str());
  CloseJournal();
  FJournalInode = 0;
}

void TRegistryStore::ForgetJournal() {
  // The descriptor is the parent's too: closing the child's copy keeps the parent's lock.
  CloseJournal();
}

// Opens the journal (made when create) and locks it; false when there is none. A journal
// folded away while the lock was awaited is no longer the journal: the one now under the name
// is taken.
bool TRegistryStore::LockJournal(int operation, bool create) {
  for (;;) {
    if (FJournal < 0 || (create && !FJournalWritable)) OpenJournal(create);
    if (FJournal < 0) return false;
    FlockRetrying(FJournal, operation);
    // A fold removes the journal it folded: a journal still linked is the one under the name.
    if (::fstat(FJournal, &FLocked) == 0 && FLocked.st_nlink > 0) return true;
    ::flock(FJournal, LOCK_UN);
    CloseJournal();
  }
}

// Brings the tree up to date: the store file read again when it changed, what the journal holds
// beyond what was taken in replayed, and the changes waiting here made again over them. Runs
// under the journal's lock when there is a journal. A writer trusts the journal it took in
// before to tell of any fold since (a fold removes it), and looks at the store file only
// otherwise; a reader looks at both.
void TRegistryStore::CatchUp(bool byJournal) {
  const bool hasJournal = FJournal >= 0;  // locked: FLocked is its state
  const Int64 journalInode = hasJournal ? static_cast<Int64>(FLocked.st_ino) : 0;
  const Int64 journalSize = hasJournal ? static_cast<Int64>(FLocked.st_size) : 0;
  const TFileId base = byJournal && FLoaded && hasJournal && journalInode == FJournalInode ? FBase : IdOf(FFileName);
  // A journal made since the last look holds only what was written since.
  const bool whole = !FLoaded || base != FBase || (FJournalInode != 0 && journalInode != FJournalInode) ||
                     journalSize < FJournalRead;
  if (whole) {
    FLoaded = false;
    TRegKey tree;
    if (base.Exists || NameIsThere(FFileName)) {
      bool bom = false;
      ParseStore(detail::ReadTextFile(FFileName, bom), FFileName, tree);
    }
    FRoot = std::move(tree);
    FLastKey = nullptr;
    FBase = base;
    // Whether the user may write the store, asked again when the file or its mode changes.
    FWriteRefusal = base.Exists && ::faccessat(AT_FDCWD, FFileName.c_str(), W_OK, AT_EACCESS) != 0 ? errno : 0;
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
// last line without its end was cut short by a write that failed, and is passed over.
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
  Integer lineNo = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find('\n', pos);
    if (end == String::npos) break;
    const String line = bytes.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    TLineScanner scan(line, FJournalName, lineNo);
    if (from == 0 && lineNo == 1) {
      if (line != JournalHeader) scan.Fail(String("'") + JournalHeader + "' expected");
      continue;
    }
    if (scan.AtEnd()) continue;
    try {
      Apply(ScanChange(scan));
    } catch (const EReadError&) {
      // A line a failed write cut short, or one glued to it.
    }
  }
  FTornTail = pos < bytes.size();
  FJournalRead = from + static_cast<Int64>(bytes.size());
}

void TRegistryStore::MakeFolder() const {
  const String dir = ExtractFileDir(FFileName);
  if (!dir.empty() && !DirectoryExists(dir) && !ForceDirectories(dir))
    throw ERegistryException("Cannot create the folder " + dir);
}

// A store file the user may not write is not written through the journal either.
void TRegistryStore::CheckWritable() const {
  if (FWriteRefusal != 0) throw ERegistryException("Cannot write " + FFileName + ": " + std::strerror(FWriteRefusal));
}

// Appends the waiting changes in one write; one that fails takes back what it wrote.
void TRegistryStore::WriteWaitingLocked() {
  if (FWaiting.empty()) return;
  String bytes;
  if (FJournalRead == 0) bytes = String(JournalHeader) + "\n";
  else if (FTornTail) bytes = "\n";
  for (const TChange& change : FWaiting) AppendChangeLine(bytes, change);
  TFileSizeSignalHeld held;
  if (const int error = WriteAll(FJournal, bytes)) {
    if (::ftruncate(FJournal, static_cast<off_t>(FJournalRead)) == 0 && FJournalRead == 0) RemoveJournal();
    Fail("Cannot write", error);
  }
  FJournalRead += static_cast<Int64>(bytes.size());
  FTornTail = false;
  FWaiting.clear();
}

void TRegistryStore::FoldLocked() {
  String text = String(FileHeader) + "\n";
  WriteTree(FRoot, text);
  try {
    SaveFileWhole(FFileName, text, 0600);
  } catch (const EStreamError& e) {
    throw ERegistryException(e.Message());
  }
  FBase = IdOf(FFileName);
  FWriteRefusal = 0;
  RemoveJournal();
  FJournalRead = 0;
  FTornTail = false;
}

namespace {
void WriteWaitingAtExit();
}

// Takes the journal's lock to write, the tree brought up to date; the result lets it go. What
// cannot be read or written is refused before a journal is made; a journal made here that got
// nothing is removed.
TRegistryStore::TUnlock TRegistryStore::LockToWrite() {
  if (FJournal < 0 || !FJournalWritable) {
    Root();
    CheckWritable();
    MakeFolder();
  }
  LockJournal(LOCK_EX, true);
  TUnlock unlock(this);
  CatchUp(true);
  CheckWritable();
  return unlock;
}

TRegistryStore::TUnlock::~TUnlock() {
  if (!FStore || FStore->FJournal < 0) return;
  struct stat st {};
  if (FStore->FJournalRead == 0 && ::fstat(FStore->FJournal, &st) == 0 && st.st_size == 0) {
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
  WriteWaitingLocked();
  // A new store gets its file at once; a journal grown past a quarter of the store is folded. A
  // fold that fails loses nothing (the journal holds it all) and is tried again by a later write.
  if (!FBase.Exists || FJournalRead > std::max(SmallestFold, FBase.Size / 4)) {
    try {
      FoldLocked();
    } catch (const Exception&) {
    }
  }
}

void TRegistryStore::WriteWaiting() {
  if (FWaiting.empty()) return;
  auto unlock = LockToWrite();
  WriteWaitingLocked();
}

void TRegistryStore::Fold() {
  if (FFileName.empty()) return;
  struct stat st {};
  if (FWaiting.empty() && ::stat(FJournalName.c_str(), &st) != 0) return;  // all in the store file
  auto unlock = LockToWrite();
  WriteWaitingLocked();
  FoldLocked();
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

// The store of the file: one left with waiting changes, or a new one.
std::unique_ptr<TRegistryStore> TakeStore(const String& fileName) {
  TStoreChoice& c = Choice();
  for (auto it = c.Left.begin(); it != c.Left.end(); ++it)
    if ((*it)->FileName() == fileName) {
      std::unique_ptr<TRegistryStore> store = std::move(*it);
      c.Left.erase(it);
      return store;
    }
  return std::make_unique<TRegistryStore>(fileName);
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
