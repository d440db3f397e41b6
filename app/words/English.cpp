// The English edition's words, in the terms CAD applications use.

#include <iterator>

#include "app/words/Catalogue.h"

namespace {

// Rows may stand in any order, since the lookup goes by Kind, but the names in braces are a
// contract with the code that supplies the values: a misspelt one is shown to the user with its
// braces. The reason rows must keep the exact ending " ({system})", because Say cuts there to
// compare with the system's words. Some rows are pieces of a sentence: TrustRefusedLoads, "does
// not load (SECURELOAD={level})", reads on as the {what} of TrustQuestion, and TrustFolderByHand
// starts in lower case to follow "To add it yourself, ". Change such rows together, and keep
// leading spaces like the one in BatchBlocksMade.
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
    // What the insertion routes refuse, ask and tell.
    {TWord::NoText, "There is no text. Type the text for the QR code."},
    {TWord::NoBlockName, "There is no block name. Type a block name."},
    {TWord::BadVersion, "Give the version as a number from 1 to 40."},
    {TWord::NoLevel, "Choose an error correction level"},
    {TWord::TooLong, "The text is too long for a QR code of the chosen version and error correction level."},
    {TWord::BadScale, "Give the scale as a number greater than 0."},
    {TWord::TabCharacter, "tab"},
    {TWord::ForbiddenBlockNameCharacter,
     "A block name cannot hold \"{character!}\". Leave out < > / \\ \" : ; ? * | , = ` and control characters."},
    {TWord::BlockNameCharacterNotInCodePage,
     "The block name's {characters*} cannot be written in the system's code page, so it cannot be passed to the CAD "
     "application. Leave this character out or use another."},
    {TWord::BlockNameCharactersNotInCodePage,
     "The block name's {characters*} cannot be written in the system's code page, so it cannot be passed to the CAD "
     "application. Leave these characters out or use others."},
    {TWord::QuotedCharacter, "\"{character}\""},
    {TWord::ListSeparator, ", "},
    {TWord::HandOverBusy,
     "{application} is still waiting for the block of the last insertion to be placed. Place it or press Esc, "
     "then insert again."},
    {TWord::SwitchToRunningQuestion, "{application} is not running, but {other} is.\nInsert into {other} instead?"},
    {TWord::AnyCadApplication, "The CAD application"},
    {TWord::TrustFolderByHand,
     "add this folder to \"Trusted Locations\" on the [Files] tab of the OPTIONS command:\n{folder}"},
    {TWord::TrustRefusedLoads, "does not load (SECURELOAD={level})"},
    {TWord::TrustAskedLoads, "asks each time before loading (SECURELOAD=1)"},
    {TWord::TrustQuestion,
     "{application} {what} scripts outside its trusted locations (TRUSTEDPATHS).\nThe folder of the insertion script\n"
     "{folder}\nis not a trusted location.\n\nAdd this folder to the trusted locations of {application}?\n"
     "(If not, to add it yourself, {byhand})"},
    {TWord::TrustNotTaken, "{application} did not take the trusted location. To add it yourself, {byhand}"},
    {TWord::TrustCommandNotSent,
     "{application} does not load scripts outside its trusted locations, so the insertion command was not sent.\n"
     "To add the folder, {byhand}\n\nAfterwards, type this at the command line of {application} and the block "
     "follows the cursor:\n{command}"},
    {TWord::BuildingPrompt, "Please wait. Building the QRCODE block... "},
    // Files that could not be written, and the system's reasons.
    {TWord::CannotWrite, "{path} cannot be written\n{reason}"},
    {TWord::TwoPlacesFailed, "{first}\n\n{second}"},
    {TWord::ReasonAccessDenied, "Access denied ({system})"},
    {TWord::ReasonDiskFull, "The disk is full ({system})"},
    {TWord::ReasonQuotaExceeded, "The disk quota is exceeded ({system})"},
    {TWord::ReasonReadOnly, "The file system is read-only ({system})"},
    {TWord::ReasonFileTooLarge, "The file is too large ({system})"},
    {TWord::ReasonFolderMissing, "The folder does not exist ({system})"},
    {TWord::ReasonFolderOfName, "A folder of the same name exists ({system})"},
    {TWord::ReasonNameTaken, "A file or folder of the same name exists ({system})"},
    {TWord::ReasonInputOutput, "Input/output error ({system})"},
    {TWord::ReasonSystem, "{system}"},
    // The check before a block is written: a fault of ours.
    {TWord::BlockCheckFailed, "The QR code failed its check (nothing was written): {why}"},
    {TWord::BlockCheckOffGrid, "a square does not lie on the module grid"},
    {TWord::BlockCheckPainted, "module ({row}, {column}) is painted {times} times"},
    {TWord::BlockCheckUnreadable, "it does not read: {reason}"},
    {TWord::BlockCheckDifferent, "it reads back as something else"},
    {TWord::ListIndexOutOfRange, "List index out of bounds ({index})"},
    // Reaching the CAD application through automation.
    {TWord::AsGiven, "{text}"},
    {TWord::CannotConnect, "Cannot connect to {application} ({progid}): {why}"},
    {TWord::ClassStringInvalid, "Invalid class string"},
    {TWord::OperationUnavailable, "Operation unavailable"},
    {TWord::HiddenFromAutomation,
     "{why}\nEven when {application} is running, it is not found unless it was started ready for automation. "
     "Close {application}, start it again from the Start menu, and try again."},
    {TWord::ComNotRunning,
     "The CAD application is not running (or, where it runs, it was not started ready for automation) ({code})"},
    {TWord::ComNotInstalledProgId,
     "This CAD application is not installed (its program identifier is not registered) ({code})"},
    {TWord::ComNotInstalledClass, "This CAD application is not installed (its class is not registered) ({code})"},
    {TWord::ComNotInitialised, "Automation (COM) is not initialised ({code})"},
    {TWord::ComBusy, "The CAD application does not answer (a command is running or a dialog is open) ({code})"},
    {TWord::ComDisconnected, "The connection to the CAD application was lost (it ended or stopped answering) ({code})"},
    {TWord::OleCallFailed, "{member}: {why}"},
    {TWord::ScriptSavedLoadByHand,
     "{why}\nThe script is saved in {path}. Type this at the CAD command line to load it: {command}"},
    {TWord::ScriptNotMade, "The block could not be created."},
    {TWord::BatchBlockNotMade, "The block could not be created: "},
    {TWord::BatchBlocksMade, " blocks were created."},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed elsewhere. It
// views constant data that lasts as long as the program, which lets the lookup tables keep the
// bare Text pointers. Words sits in an unnamed namespace, so the other language can use the same
// name for its own table. A kind left out here is not an error at build time: TextOf answers with
// the Japanese words instead, and an English user would see one Japanese message.
std::span<const TWordText> EnglishWords() { return Words; }
