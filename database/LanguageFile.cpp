// The language file "lang_db.dat": an index of languages, then one block of
// twelve text sections per language.
#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/SourceFile.h"

namespace
{
// Equals the number of tables ForEachLanguageSection visits; it serves as the item count when a
// single language's block is read section by section.
constexpr int kLanguageSections = 12;

// Calls fn on each language-bearing table in block order; stops at the
// first false.
template <class Fn>
bool ForEachLanguageSection(Database& db, Fn fn)
{
    // This order is the section order inside each language block. Reading and writing both go
    // through here, so changing it breaks existing files.
    return fn(*db.cityTable) && fn(*db.clubTable) && fn(*db.continentTable) && fn(*db.injuryTable) &&
           fn(*db.nationTable) && fn(*db.awardTable) && fn(*db.stadiumTable) && fn(*db.stageNameTable) &&
           fn(*db.competitionTable) && fn(*db.regionTable) && fn(*db.playerTypeTable) && fn(*db.mediaSourceTable);
}
}

bool Database::LoadLanguageFile()
{
    SourceDataFile file;
    if (!file.Open(sourceHeld.GetFolder(), DataFileNames::kLanguageFile, kOldestFileVersion, kCurrentFileVersion))
        return Fail(file.DescribeFailure());
    GSDataInputFile& in = file.Input();
    if (!languageIndexArray->Read(in))
        return Fail(file.DescribeFailure());
    // Pointers are resolved before LoadLanguages, which relies on GetLanguage for each index
    // entry.
    for (LanguageIndex* index : *languageIndexArray)
        index->ResolvePointers(*this);
    if (!LoadLanguages(in))
        return Fail(file.DescribeFailure());
    // The texts of the other languages are still in the file: a save
    // elsewhere copies it, read through this descriptor.
    if (!loadAllLanguages)
    {
        HeldFile kept;
        kept.Duplicate(file.GetDescriptor(), sourceHeld.GetFolder().GetPath() / ToFsPath(DataFileNames::kLanguageFile));
        sourceHeld.Keep(DataFileNames::kLanguageFile, std::move(kept));
    }
    return true;
}

bool Database::LoadLanguages(BufferedDataInputStream& in)
{
    if (progress)
    {
        progress->SetMessage(wxGetTranslation("Loading Languages"));
        // With all languages loaded, progress advances once per index entry; otherwise it advances
        // once per section of the single block read.
        progress->SetItemCount(loadAllLanguages ? static_cast<int>(languageIndexArray->GetCount()) : kLanguageSections);
    }
    // Blocks are found through the offsets of the index; the length bounds
    // them, since an offset past the end is a damaged index.
    const wxFileOffset length = in.GetLength();
    for (LanguageIndex* index : *languageIndexArray)
    {
        Language* language = index->GetLanguage();
        // Entries without a language are skipped even when all languages are loaded.
        const bool wanted = language && (loadAllLanguages || language == currentLanguage.Get());
        if (wanted)
        {
            if (length == wxInvalidOffset)
                return false;
            // An offset beyond length minus kDataFileHeaderSize is treated as a short file, and
            // RunShort's result is returned.
            if (static_cast<wxFileOffset>(index->GetOffset()) > length - kDataFileHeaderSize)
                return in.RunShort();
            if (in.SeekI(index->GetOffset(), wxFromStart) != static_cast<wxFileOffset>(index->GetOffset()))
                return false;
            // Per-section progress only for the single-language case, matching the item count set
            // above.
            if (!ReadLanguageBlock(in, language, !loadAllLanguages))
                return false;
        }
        if (loadAllLanguages && progress)
            progress->NextItem();
    }
    if (progress)
        progress->StageDone();
    return true;
}

bool Database::ReadLanguageBlock(BufferedDataInputStream& in, Language* language, bool reportSections)
{
    return ForEachLanguageSection(*this, [&](auto& table) {
        if (!table.ReadLanguageTexts(in, language))
            return false;
        if (reportSections && progress)
            progress->NextItem();
        return true;
    });
}

bool Database::SaveLanguageFile()
{
    // With only one language loaded there is no whole set of texts to write.
    if (!loadAllLanguages)
        return true;
    // An entry without a language has no block to write.
    std::vector<LanguageIndex*> orphans;
    // Orphans are collected first and deleted afterwards, so the array is not changed while it is
    // being iterated.
    for (LanguageIndex* index : *languageIndexArray)
        if (!index->GetLanguage())
            orphans.push_back(index);
    for (LanguageIndex* index : orphans)
        languageIndexArray->Delete(index);

    // The index is written once to reserve its space. SaveLanguages then stores each block's
    // offset, and the index is rewritten over the first copy. The second write must take exactly
    // as many bytes as the first, or it would overrun the first block.
    const bool ok = WriteDataFile(DataFileNames::kLanguageFile, [this](GSDataOutputFile& out) {
        const wxFileOffset start = out.TellO();
        return start != wxInvalidOffset && languageIndexArray->Write(out) && SaveLanguages(out) &&
               out.SeekO(start, wxFromStart) == start && languageIndexArray->Write(out);
    });
    if (ok && progress)
        progress->StageDone();
    return ok;
}

bool Database::SaveLanguages(BufferedDataOutputStream& out)
{
    if (progress)
    {
        progress->SetMessage(wxGetTranslation("Saving Languages"));
        progress->SetItemCount(static_cast<int>(languageIndexArray->GetCount()));
    }
    for (LanguageIndex* index : *languageIndexArray)
    {
        Language* language = index->GetLanguage();
        const wxFileOffset position = out.TellO();
        // Orphans were removed above, so a null language fails here only if the array changed.
        // Each position must fit the u32 offset field.
        if (!language || position == wxInvalidOffset || position > 0xFFFFFFFF)
            return false;
        language->SetLanguageFileOffset(static_cast<uint32_t>(position));
        // The index's copy of the offset is what the rewrite of the index stores.
        index->SetOffset(static_cast<uint32_t>(position));
        if (!WriteLanguageBlock(out, language))
            return false;
        if (progress)
            progress->NextItem();
    }
    return true;
}

bool Database::WriteLanguageBlock(BufferedDataOutputStream& out, Language* language)
{
    return ForEachLanguageSection(*this, [&](auto& table) { return table.WriteLanguageTexts(out, language); });
}
