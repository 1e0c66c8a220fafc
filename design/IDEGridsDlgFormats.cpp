// The ready-made formats of the totals and of pick-list texts, as entries with live examples.
#include <algorithm>

#include "design/IDEGridsDlgProps.h"
#include "grid/VnDBGrids.h"
#include "platform/rtl/DateUtils.h"

using namespace vcl;

namespace IDEGridsDlg {

using VnDBGrids::TVnColumnTotalValue;

namespace {

// The no-break space opens an entry and comes before its label. EntryToFormat finds the format
// between these marks.
const String cNbsp = "\xC2\xA0";
// Headers carry this as their format, and EntryToFormat turns it into an empty format.
const String cHeaderValue = "-----";

struct TEntry {
  // Fillers is the number of spaces after the format, padding it so the labels line up.
  const char* Format;
  Integer Fillers;
  const char* Label;
};

void Header(const char* group, const TGetStrProc& proc) {
  // A header entry for a group: format "-----", one filler, and the label "<group>", a no-break
  // space, then " -----".
  proc(FormatEntry(cHeaderValue, 1, String(group) + cNbsp + " " + cHeaderValue));
}

// Entries whose labels hold the format of their own example.
template <class A>
void Examples(const char* group, std::initializer_list<TEntry> entries, A argument, const TGetStrProc& proc) {
  Header(group, proc);
  // The label is used as a format string with the sample argument. "Decimal   (%d)" with 1000
  // gives "Decimal   (1000)".
  for (const TEntry& e : entries) proc(FormatEntry(e.Format, e.Fillers, Format(e.Label, {argument})));
}

// Entries whose labels end with "(": the example is the current time in the last format.
void Dates(std::initializer_list<std::pair<TEntry, const char*>> entries, const TGetStrProc& proc) {
  Header("DateTime", proc);
  // One reading of the clock for the whole group, so every example shows the same instant.
  const TDateTime now = Now();
  for (const auto& [e, example] : entries)
    proc(FormatEntry(e.Format, e.Fillers, String(e.Label) + FormatDateTime(example, now) + ")"));
}

}  // namespace

String FormatEntry(const String& format, Integer fillers, const String& label) {
  // No-break space, format, Fillers spaces (negative counts as zero), no-break space, label. The
  // last filler space and the no-break space form the separator EntryToFormat looks for, so a zero
  // filler leaves no separator.
  return cNbsp + format + String(static_cast<size_t>(std::max(fillers, 0)), ' ') + cNbsp + label;
}

void GetTotalFormatEntries(const Variant& sample, const TGetStrProc& proc) {
  // An empty or null sample offers every group.
  const bool any = VarIsEmpty(sample) || VarIsNull(sample);
  const bool boolean = VarIsType(sample, varBoolean);
  if (any || boolean) {
    Header("Boolean", proc);
    for (const TEntry& e : {TEntry{"%True;False%", 1, "Boolean  (True)"}, TEntry{"%Yes;No%", 6, "Boolean  (Yes)"},
                            TEntry{"%On;Off%", 8, "Boolean (On)"}, TEntry{"%1;0%", 13, "Boolean (1)"}})
      proc(FormatEntry(e.Format, e.Fillers, e.Label));
  }
  if (any || VarIsType(sample, varDate) || VarIsSQLTimeStamp(sample)) {
    Dates({{{"%c%", 11, "Date&Time   ("}, "c"},
           {{"%ddddd%", 3, "ShortDate    ("}, "ddddd"},
           {{"%dddddd%", 1, "LongDate    ("}, "dddddd"},
           {{"%t%", 12, "ShortTime    ("}, "t"},
           {{"%tt%", 11, "LongTime    ("}, "tt"},
           {{"%ddd%", 7, "ShortDay     ("}, "ddd"},
           {{"%dddd%", 5, "LongDay     ("}, "dddd"},
           {{"%mmm%", 5, "ShortMonth ("}, "mmm"},
           {{"%mmmm%", 2, "LongMonth  ("}, "mmmm"}},
          proc);
    Dates({{{"%dd%", 9, "Day            ("}, "dd"},
           {{"%mm%", 8, "Month        ("}, "mm"},
           {{"%yyyy%", 6, "Year           ("}, "yyyy"},
           {{"%hh%", 9, "Hour          ("}, "hh"},
           {{"%nn%", 9, "Minute       ("}, "nn"},
           {{"%ss%", 10, "Second     ("}, "ss"},
           {{"%zzz%", 8, "Milisecond ("}, "zzz"}},
          proc);
  }
  // Booleans are excluded here because the Boolean group already covers them.
  if (any || (VarIsOrdinal(sample) && !boolean)) {
    const Integer n = 1000;
    Examples("Ordinal", {{"%d", 4, "Decimal   (%d)"}, {"%u", 4, "Unsigned (%u)"}, {"%x", 4, "Hexadec. (%x)"}}, n, proc);
    Examples("Ordinal", {{"%8d", 2, "Decimal   (%8d)"}, {"%8u", 2, "Unsigned (%8u)"}, {"%8x", 2, "Hexadec. (%8x)"}}, n,
             proc);
    Examples("Ordinal", {{"%.8d", 1, "Decimal   (%.8d)"}, {"%.8u", 1, "Unsigned (%.8u)"}, {"%.8x", 1, "Hexadec. (%.8x)"}},
             n, proc);
  }
  if (any || VarIsFloat(sample) || VarIsType(sample, varCurrency) || VarIsFMTBcd(sample)) {
    const Extended x = 1000.1;
    Examples("Float",
             {{"%.0f", 4, "Fixed     (%.0f)"}, {"%.0n", 3, "Number (%.0n)"}, {"%.0m", 2, "Money   (%.0m)"},
              {"%.0n%%", 1, "Percent (%.0n%%)"}},
             x, proc);
    Examples("Float",
             {{"%f", 7, "Fixed     (%f)"}, {"%g", 6, "General (%g)"}, {"%n", 6, "Number (%n)"}, {"%m", 5, "Money   (%m)"},
              {"%e", 6, "Scient.  (%e)"}, {"%n%%", 1, "Percent (%n%%)"}},
             x, proc);
    Examples("Float",
             {{"%.4f", 4, "Fixed     (%.4f)"}, {"%.4n", 3, "Number (%.4n)"}, {"%.4m", 2, "Money   (%.4m)"},
              {"%.4e", 3, "Scient.  (%.4e)"}, {"%.4n%%", 1, "Percent (%.4n%%)"}},
             x, proc);
    Examples("Float",
             {{"%12f", 3, "Fixed     (%12f)"}, {"%12g", 2, "General (%12g)"}, {"%12n", 2, "Number (%12n)"},
              {"%12m", 1, "Money   (%12m)"}, {"%11n%%", 1, "Percent (%12n%%)"}},
             x, proc);
  }
  if (any || VarIsStr(sample)) Examples("String", {{"%s", 3, "String (%s)"}, {"%8s", 1, "String (%8s)"}}, "Text", proc);
}

void GetPickTextFormatEntries(const TGetStrProc& proc) {
  // The pick-text arguments are a text, a short text and a number. "%2:2d. %0:s" with the sample
  // values shows "18. Kansas". The empty labels are unused, because each label is built from the
  // entry's format.
  for (const TEntry& e : {TEntry{"%0:s - %1:s", 4, ""}, TEntry{"%0:s (%1:s)", 4, ""}, TEntry{"%0:s (%2:d)", 4, ""},
                          TEntry{"%1:s - %0:s", 4, ""}, TEntry{"%1:s (%0:s)", 4, ""}, TEntry{"%2:2d. %0:s", 3, ""},
                          TEntry{"%2:2d. %0:s (%1:s)", 1, ""}, TEntry{"%2:2d. %1:s (%0:s)", 1, ""}})
    proc(FormatEntry(e.Format, e.Fillers, " e.g.   " + Format(e.Format, {"Kansas", "KA", 18})));
}

String EntryToFormat(const String& text, const std::vector<String>& offered) {
  // A text of an entry's shape: a no-break space, the format, a space and a no-break space before
  // the label. Anything else, no-break spaces included, is a format typed by hand.
  const bool offeredEntry = std::find(offered.begin(), offered.end(), text) != offered.end();
  // The shape check needs the leading no-break space and then a space plus no-break space later
  // on. It catches entries whose live date example has changed since the list was shown.
  const bool shaped = text.starts_with(cNbsp) && text.find(" " + cNbsp, cNbsp.size()) != String::npos;
  // Anything else is a format typed by hand and is stored unchanged.
  if (!offeredEntry && !shaped) return text;
  String format = text.starts_with(cNbsp) ? text.substr(cNbsp.size()) : text;
  // Cuts at the separator before the label. "%d", four spaces, no-break space, "Decimal (1000)"
  // becomes "%d" plus spaces, and Trim leaves "%d".
  const size_t cut = format.find(" " + cNbsp);
  // An offered text without a separator yields an empty format.
  format = cut == String::npos ? String() : format.substr(0, cut);
  format = Trim(format);
  // Choosing a group header stores an empty format.
  return format == cHeaderValue ? String() : format;
}

// ---- The editors -------------------------------------------------------------------------------------

TPropertyAttributes TVnDBGridFormatValueProperty::GetAttributes() { return {paValueList, paMultiSelect, paRevertable}; }

void TVnDBGridFormatValueProperty::GetValues(const TGetStrProc& proc) {
  Variant sample;
  // With no total being edited, the sample stays empty and every group is offered.
  if (auto* total = dynamic_cast<TVnColumnTotalValue*>(GetComponent(0)))
    sample = total->FormatAsFloat() ? Variant(Currency::FromScaled(10000)) : total->Value();
  GetTotalFormatEntries(sample, proc);
}

void TVnDBGridFormatValueProperty::SetValue(const String& value) {
  std::vector<String> offered;
  // The list is built again at set time, so an entry chosen from it, or typed in its shape, maps
  // back to its bare format.
  GetValues([&](const String& entry) { offered.push_back(entry); });
  inherited::SetValue(EntryToFormat(value, offered));
}

TPropertyAttributes TVnDBGridPickTextFormatProperty::GetAttributes() {
  return {paValueList, paMultiSelect, paRevertable};
}

void TVnDBGridPickTextFormatProperty::GetValues(const TGetStrProc& proc) { GetPickTextFormatEntries(proc); }

void TVnDBGridPickTextFormatProperty::SetValue(const String& value) {
  std::vector<String> offered;
  // Same decoding as the totals' format property, against the pick-text entries.
  GetValues([&](const String& entry) { offered.push_back(entry); });
  inherited::SetValue(EntryToFormat(value, offered));
}

}  // namespace IDEGridsDlg
