// The value types of data access: dataset states, data events, the record-buffer protocol's
// enumerations, field types and kinds, and the event signatures of datasets and fields.
#pragma once
#include "platform/rtl/Events.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TDataSet;
class TField;

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
  dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

// What a dataset tells its data sources and links.
enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
  deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
  deFocusControl, deParentScroll, deConnectChange, deReconcileError, deDisabledStateChange
};

// The record-buffer protocol between TDataSet and its descendants.
enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent = 0, bfBOF = 1, bfEOF = 2, bfInserted = 3 };
enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = Set<TResyncModeItem>;

// A record buffer: memory whose layout belongs to the dataset class that allocated it.
using TRecordBuffer = Byte*;
// Identifies one record of one dataset; empty means none. Compared by content.
using TBookmark = TBytes;

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = Set<TLocateOption>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = Set<TFilterOption>;

enum TDataAction { daFail, daAbort, daRetry };
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
  ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
  ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftGuid,
  ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo, ftTimeStampOffset, ftLongWord,
  ftShortint, ftByte, ftExtended, ftSingle
};
constexpr int FieldTypeCount = ftSingle + 1;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
using TFieldKinds = Set<TFieldKind>;

// Default fields are created when a dataset opens and destroyed when it closes; persistent
// fields live until they are freed.
enum TFieldLifeCycle { lcAutomatic, lcPersistent };
using TFieldLifeCycles = Set<TFieldLifeCycle>;

enum TFieldAttribute { faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed };
using TFieldAttributes = Set<TFieldAttribute>;

enum TIndexOption {
  ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained
};
using TIndexOptions = Set<TIndexOption>;

// When a dataset with persistent fields opens: acExclusive creates default fields only when
// there is no field at all; acCombineAlways adds default fields for the definitions that have
// no field yet.
enum TAutoCreateMode { acExclusive, acCombineAlways };

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
using TFilterRecordEvent = TEvent<void(TDataSet* DataSet, bool& Accept)>;
class TFilterCandidates;
using TFilterRecordsEvent = TEvent<void(TDataSet* DataSet, TFilterCandidates& Candidates)>;
using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
using TFieldGetTextEvent = TEvent<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField* Sender, const String& Text)>;

inline constexpr Set<TDataSetState> dsEditModes{dsEdit, dsInsert, dsSetKey};
// States in which field data may be written.
inline constexpr Set<TDataSetState> dsWriteModes{dsEdit,   dsInsert,   dsSetKey,      dsCalcFields,
                                                 dsFilter, dsNewValue, dsInternalCalc};

}  // namespace vcl
