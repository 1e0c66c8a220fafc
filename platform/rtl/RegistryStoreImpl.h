// The registry's store: its tree in memory over the store file and the journal beside it, and
// which store is in use. Only the registry sources include this.
#pragma once
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/RegistryTreeImpl.h"

namespace vcl::registry {

// One change of the store, as the journal records it. Each names what it changes and sets it
// whole, so that replaying a change already in the store leaves the store as it is.
enum class TChangeKind { MakeKey, SetValue, EraseValue, EraseKey, SetValues };

struct TChange {
  TChangeKind Kind = TChangeKind::MakeKey;
  String Path;                    // the key's names joined by '\'
  TRegValue Value;                // SetValue; the name of EraseValue
  std::vector<TRegValue> Values;  // SetValues
};

class TRegistryStore {
 public:
  // An empty file name is a store in memory only.
  explicit TRegistryStore(String fileName);
  ~TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;

  const String& FileName() const { return FFileName; }
  // The file the store is kept in, its symbolic links (and its folder's) resolved: names that
  // stand for one file share one store, one journal and one lock.
  const String& StoreName() const { return FStoreName; }

  // The tree as it is now, other processes' changes included.
  TRegKey& Root();
  // Makes one change: decide looks at the tree as it is now, under the store's lock, and gives
  // the change to make (or none; it raises to refuse). The change is in the journal when this
  // returns. A write that fails raises; the change stays made here and waits for the next write.
  void Change(const std::function<std::optional<TChange>(TRegKey& root)>& decide);
  // Writes the changes a failed write left waiting; raises when it still cannot.
  void WriteWaiting();
  // Writes the whole store into its file and removes the journal; raises when it cannot (the
  // journal and what waits stay).
  void Fold();
  bool HasWaiting() const { return !FWaiting.empty(); }
  // In a child process after fork: the journal is opened again, so that the child's lock is
  // its own and not the one it shares with its parent.
  void ForgetJournal();

 private:
  struct TFileId {
    bool Exists = false;
    Int64 Size = 0, Seconds = 0, Nanoseconds = 0, ChangeSeconds = 0, ChangeNanoseconds = 0, Inode = 0, Device = 0,
          Links = 0;
    unsigned Mode = 0, Owner = 0;
    bool operator==(const TFileId&) const = default;
  };
  static TFileId IdOf(const String& fileName);

  class TUnlock {
   public:
    explicit TUnlock(TRegistryStore* store) : FStore(store) {}
    TUnlock(TUnlock&& other) noexcept : FStore(other.FStore) { other.FStore = nullptr; }
    TUnlock(const TUnlock&) = delete;
    TUnlock& operator=(const TUnlock&) = delete;
    TUnlock& operator=(TUnlock&&) = delete;
    ~TUnlock();

   private:
    TRegistryStore* FStore;
  };
  TUnlock LockToWrite();

  TRegKey& MadeKey(const String& path);
  void Apply(const TChange& change);
  bool UpToDate() const;
  void CatchUp(bool byJournal);
  void Replay(Int64 from, Int64 to);
  bool LockJournal(int operation, bool create);
  void OpenJournal(bool create);
  int MakeJournal();
  void CheckJournalTrusted(int fd, const struct stat& st) const;
  void CloseJournal();
  void RemoveJournal();
  void LockStoreFile();
  void UnlockStoreFile();
  bool FoldRefusedStill() const;
  void FoldDue();
  void ReportDamage();
  void ReportReplaced();
  String JournalStart(const TFileId& store) const;
  bool StartedOn(const String& bytes) const;
  void CheckWritable() const;
  void MakeFolder() const;
  void WriteWaitingLocked();
  void FoldLocked(const String& asideName = String());
  void ReadStoreFile(TRegKey& tree);
  [[noreturn]] void Fail(const String& what, int error) const;

  String FFileName;
  String FStoreName;
  String FJournalName;
  TRegKey FRoot;
  bool FLoaded = false;
  TFileId FBase;                   // the store file as last read or written
  int FWriteRefusal = 0;           // why the user may not write it, or 0
  bool FOtherNames = false;        // it has hard links: no one journal serves all its names
  int FJournal = -1;               // the open journal
  bool FJournalWritable = false;   // opened for writing
  bool FJournalUnavailable = false;  // the last open failed
  struct stat FLocked {};          // the journal when it was locked
  Int64 FJournalInode = 0;         // the journal read, 0 for none
  Int64 FJournalRead = 0;          // its bytes taken in
  bool FTornTail = false;          // it ends in a line a failed write cut short
  bool FTornStart = false;         // its first line was cut short
  Integer FJournalLines = 0;       // its lines taken in
  Integer FJournalChanges = 0;     // of them, the changes (whole, cut or damaged)
  bool FJournalReplaced = false;   // it was started on a store file since replaced: not replayed
  String FDamage;                  // what is wrong with a line of it, or empty
  Int64 FDamageReported = 0;       // the journal whose damage was reported
  bool FDirect = false;            // no journal can be made: changes go straight into the store
  int FStoreLock = -1;             // the store file, locked
  struct TFoldRefusal {
    TFileId Store, Folder;
    Int64 JournalSize = 0;
  };
  std::optional<TFoldRefusal> FFoldRefused;  // a fold failed with the store and its folder so
  std::vector<TChange> FWaiting;   // made here, not written yet
  String FLastKeyPath;             // the key MadeKey gave last
  TRegKey* FLastKey = nullptr;
};

// The store in use.
TRegistryStore& Store();

}  // namespace vcl::registry
