// The English edition's words, in the terms CAD applications use.

#include <iterator>

#include "app/words/Catalogue.h"

namespace {

constexpr TWordText Words[] = {
    // The window's captions.
    {TWord::ShowButton, "1. Show QR code"},
    {TWord::InsertIntoCadButton, "2. Insert into CAD"},
    {TWord::InsertByDxfButton, "2. Insert by DXF"},
    {TWord::InsertIntoTargetButton, "2. Insert into {application}"},
    {TWord::DrawingCodesButton, "Drawing…"},
    {TWord::TextLabel, "Text"},
    {TWord::BlockNameLabel, "Block name (check it first)"},
    {TWord::ScaleLabel, "Scale="},
    {TWord::MadeLabel, "Made"},
    {TWord::LevelLabel, "Error correction"},
    {TWord::VersionLabel, "Version"},
    {TWord::SizeLabel, "Size"},
    {TWord::RecreatedNotice, "* A block of this name is redefined."},
    {TWord::UpdateNotice, "* The loaded block is updated."},
    {TWord::NoVersionSize, "Pick 1-40"},
    {TWord::TooLongSize, "Too long"},
    {TWord::GrownSize, " (grown to {version})"},
    {TWord::NotDoneCount, "Not done"},
    // The window's boxes.
    {TWord::LoadButton, "Load"},
    {TWord::CancelButton, "Cancel"},
    {TWord::CancellingText, "Cancelling…"},
    {TWord::CancellingAfterCount, "  Cancelling…"},
    {TWord::OpenDrawingTitle, "Open drawing"},
    {TWord::DrawingFileFilter, "DXF drawings (*.dxf *.DXF);;All files (*)"},
    {TWord::ReadingDrawingProgress, "Reading the drawing's QR codes…"},
    {TWord::DrawingCodesTitle, "QR codes in the drawing"},
    {TWord::DrawingCodesPrompt, "QR codes in drawing \"{drawing}\" (choose one to load it for an update):"},
    {TWord::NoCodesInDrawing, "Drawing \"{drawing}\" has no QR code blocks."},
    {TWord::DrawingUnreadable, "The drawing's QR codes could not be read.\n{reason}"},
    {TWord::DrawingFileUnreadable, "The drawing's QR codes could not be read.\n{path}\n{reason}"},
    {TWord::FileCannotBeOpened, "The file cannot be opened."},
    {TWord::BlockUnreadable, "This block cannot be read as a QR code.\n{problem}"},
    {TWord::DrawingCodeLine, "{name}  {version}-{level}  {side} x {side}  inserted {placements}  {text}"},
    {TWord::DrawingPartLine,
     "{name}  {version}-{level}  {side} x {side}  inserted {placements}  part {part}/{parts}  {text}"},
    {TWord::DrawingProblemLine, "Unreadable: {problem}"},
    {TWord::ThisApplication, "This CAD application"},
    {TWord::CodesNeedAutomation,
     "{application} cannot be driven by other programs, so the QR codes of the open drawing cannot be read. "
     "Save the drawing as DXF and read it with qrcode-cli --read."},
    {TWord::ScriptToLoadWithoutAutomation,
     "No CAD application can be driven by other programs here, so the insertion script was written.\n"
     "Load it in one of these ways and the block follows the cursor:\n"
     "- Command APPLOAD, choose this file, [Load]\n"
     "- Drag and drop this file onto the drawing\n"
     "- Type this line at the command line{copied}:\n{command}\n\n{path}"},
    {TWord::CopiedToClipboard, " (copied to the clipboard)"},
    {TWord::ScriptToLoadByHand,
     "{application} cannot be driven by other programs, so the insertion script was written.\n"
     "Load it in one of these ways and the block follows the cursor (AutoCAD LT 2024 and later):\n"
     "- Command APPLOAD, choose this file, [Load]\n"
     "- Drag and drop this file onto the drawing\n"
     "(A script in a folder outside the trusted locations (TRUSTEDPATHS) asks before it loads)\n\n"
     "{path}{copied}"},
    {TWord::PathCopiedToClipboard, "\n(The file's location was copied to the clipboard)"},
    {TWord::DroppedCharactersQuestion,
     "With the text encoding of the settings (Encoding={encoding}), {dropped} of the {total} characters "
     "do not go into the QR code.\nInsert anyway?"},
    {TWord::SettingsMoved,
     "{folder} cannot be written, so the settings and the last text were saved in {place}.\n"
     "They are read from there from the next start on. (This note is not shown again until the place changes.)"},
    {TWord::TextFileTooLarge,
     "{path} holds {bytes} bytes, more than a QR code can take (64 KB), so it was not read. "
     "The file is replaced only when you type a new text and close the window."},
};

}  // namespace

std::span<const TWordText> EnglishWords() { return Words; }
