/*
 * Decides whether the CAD application would load a script from a folder without asking, and can
 * add that folder to its list. ReadScriptTrust takes the level first and the folder list only when
 * the level is above 0; TrustFolder extends the list held in that result and judges success by
 * reading the variable back. Both compare folders through IsTrustedFolder, as text in one folded
 * form, without touching the file system.
 */
#include "cad/ScriptTrust.h"

#include <cmath>

namespace {

std::u16string Folded(std::u16string_view Path) {
  std::u16string Out(Path);
  for (char16_t& C : Out) {
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
    if (C == u'/') C = u'\\';
  }
  while (!Out.empty() && (Out.back() == u'\\' || Out.back() == u' ')) Out.pop_back();
  while (!Out.empty() && Out.front() == u' ') Out.erase(Out.begin());
  return Out;
}

std::u16string TextOf(const TVariant& Value) {
  if (const auto* Text = std::get_if<std::u16string>(&Value.Value())) return *Text;
  return {};
}

}  // namespace

bool IsTrustedFolder(std::u16string_view TrustedPaths, const std::filesystem::path& Folder) {
  const std::u16string Wanted = Folded(Folder.u16string());
  if (Wanted.empty()) return false;
  std::size_t Start = 0;
  while (Start <= TrustedPaths.size()) {
    std::size_t End = TrustedPaths.find(u';', Start);
    if (End == std::u16string_view::npos) End = TrustedPaths.size();
    std::u16string Entry = Folded(TrustedPaths.substr(Start, End - Start));
    Start = End + 1;
    const bool Below = Entry.ends_with(u"\\...");
    // Drops the four characters of the suffix: "C:\Jobs\..." is compared as "C:\JOBS".
    if (Below) Entry = Folded(std::u16string_view(Entry).substr(0, Entry.size() - 4));
    if (Entry.empty()) continue;
    if (Wanted == Entry) return true;
    // The backslash check keeps C:\JOBS from covering C:\JOBSOLD.
    if (Below && Wanted.starts_with(Entry) && Wanted.size() > Entry.size() && Wanted[Entry.size()] == u'\\')
      return true;
  }
  return false;
}

std::optional<TScriptTrust> ReadScriptTrust(IAcadDocument& Document, const std::filesystem::path& Folder) {
  TScriptTrust Trust;
  try {
    const double Level = Document.GetVariable(u"SECURELOAD").AsDouble();
    Trust.SecureLoad = std::isfinite(Level) ? static_cast<std::int32_t>(Level) : 0;
  } catch (const EOleError&) {
    return std::nullopt;
  } catch (const EVariantTypeCastError&) {
    return std::nullopt;
  }
  if (Trust.SecureLoad <= 0) {
    Trust.Trusted = true;
    return Trust;
  }
  // Outside the try, so a failed read reaches the caller as EOleError instead of passing for a
  // missing SECURELOAD.
  Trust.TrustedPaths = TextOf(Document.GetVariable(u"TRUSTEDPATHS"));
  Trust.Trusted = IsTrustedFolder(Trust.TrustedPaths, Folder);
  return Trust;
}

// The whole variable is replaced, so Trust must hold the current list; at SECURELOAD 0 or below
// ReadScriptTrust leaves TrustedPaths empty.
bool TrustFolder(IAcadDocument& Document, const TScriptTrust& Trust, const std::filesystem::path& Folder) {
  std::u16string Paths = Trust.TrustedPaths;
  while (!Paths.empty() && Paths.back() == u';') Paths.pop_back();
  Paths += (Paths.empty() ? u"" : u";") + Folder.u16string();
  try {
    Document.SetVariable(u"TRUSTEDPATHS", TVariant(Paths));
    return IsTrustedFolder(TextOf(Document.GetVariable(u"TRUSTEDPATHS")), Folder);
  } catch (const EOleError&) {
    return false;
  }
}
