// The Japanese edition's words: the design's texts as it gives them.

#include <iterator>

#include "app/words/Catalogue.h"

namespace {

constexpr TWordText Words[] = {
    // The window's captions.
    {TWord::ShowButton, "1. QRCODE を表示"},
    {TWord::InsertIntoCadButton, "2. CAD に挿入"},
    {TWord::InsertByDxfButton, "2.DXF で挿入"},
    {TWord::InsertIntoTargetButton, "2. {application} へ挿入"},
    {TWord::DrawingCodesButton, "図面のQR…"},
    {TWord::TextLabel, "作成文字"},
    {TWord::BlockNameLabel, "ブロック名（挿入前に変更して下さい）"},
    {TWord::ScaleLabel, "倍率="},
    {TWord::MadeLabel, "作成数"},
    {TWord::LevelLabel, "誤り訂正レベル"},
    {TWord::VersionLabel, "バージョン"},
    {TWord::SizeLabel, "サイズ"},
    {TWord::RecreatedNotice, "※同名の既存のブロックは、再作成されます。"},
    {TWord::UpdateNotice, "※読み込んだブロックを更新します。"},
    {TWord::NoVersionSize, "1〜40 で指定"},
    {TWord::TooLongSize, "超過"},
    {TWord::GrownSize, "（{version} に拡大）"},
    {TWord::NotDoneCount, "未完了"},
    // The window's boxes.
    {TWord::LoadButton, "読み込む"},
    {TWord::CancelButton, "キャンセル"},
    {TWord::CancellingText, "取り消しています…"},
    {TWord::CancellingAfterCount, "\u3000取り消しています…"},
    {TWord::OpenDrawingTitle, "図面を開く"},
    {TWord::DrawingFileFilter, "DXF 図面 (*.dxf *.DXF);;すべてのファイル (*)"},
    {TWord::ReadingDrawingProgress, "図面の QR コードを読んでいます…"},
    {TWord::DrawingCodesTitle, "図面の QR コード"},
    {TWord::DrawingCodesPrompt, "図面「{drawing}」の QR コード（選ぶと更新用に読み込みます）:"},
    {TWord::NoCodesInDrawing, "図面「{drawing}」に QR コードのブロックはありません。"},
    {TWord::DrawingUnreadable, "図面の QR コードを読めませんでした。\n{reason}"},
    {TWord::DrawingFileUnreadable, "図面の QR コードを読めませんでした。\n{path}\n{reason}"},
    {TWord::FileCannotBeOpened, "ファイルを開けません。"},
    {TWord::BlockUnreadable, "このブロックは QR コードとして読めません。\n{problem}"},
    {TWord::DrawingCodeLine, "{name}  {version}-{level}  {side} x {side}  配置 {placements}  {text}"},
    {TWord::DrawingPartLine,
     "{name}  {version}-{level}  {side} x {side}  配置 {placements}  分割 {part}/{parts}  {text}"},
    {TWord::DrawingProblemLine, "読めません: {problem}"},
    {TWord::ThisApplication, "この CAD アプリケーション"},
    {TWord::CodesNeedAutomation,
     "{application} はほかのプログラムから操作できないため、開いている図面の QR コードは読めません。"
     "図面を DXF で保存し、qrcode-cli --read で読んでください。"},
    {TWord::ScriptToLoadWithoutAutomation,
     "この環境ではほかのプログラムから CAD アプリケーションを操作できないため、挿入用のスクリプトを書き出しました。\n"
     "次のどれかで読み込むと、ブロックがカーソルに付きます:\n"
     "・コマンド APPLOAD でこのファイルを選んで [ロード]\n"
     "・このファイルを図面の上にドラッグ アンド ドロップ\n"
     "・コマンドラインに次の行を入力{copied}:\n{command}\n\n{path}"},
    {TWord::CopiedToClipboard, " (クリップボードにコピーしました)"},
    {TWord::ScriptToLoadByHand,
     "{application} はほかのプログラムから操作できないため、挿入用のスクリプトを書き出しました。\n"
     "次のどちらかで読み込むと、ブロックがカーソルに付きます (AutoCAD LT は 2024 以降):\n"
     "・コマンド APPLOAD でこのファイルを選んで [ロード]\n"
     "・このファイルを図面の上にドラッグ アンド ドロップ\n"
     "(信頼できる場所 (TRUSTEDPATHS) にないフォルダーのスクリプトは、読み込む前に確認が表示されます)\n\n"
     "{path}{copied}"},
    {TWord::PathCopiedToClipboard, "\n(ファイルの場所をクリップボードにコピーしました)"},
    {TWord::DroppedCharactersQuestion,
     "設定の文字コード (Encoding={encoding}) では、{total} 文字のうち {dropped} 文字が QR コードに入りません。\n"
     "このまま挿入しますか？"},
    {TWord::SettingsMoved,
     "{folder} には書き込めないため、設定と最後の文字を {place} に保存しました。\n"
     "次回の起動時はここから読み込みます。（このお知らせは保存先が変わるまで表示しません）"},
    {TWord::TextFileTooLarge,
     "{path} は {bytes} バイトあり、QR コードにできる長さ（64 KB まで）を超えるため読み込みませんでした。"
     "このファイルは、新しい文字列を入力して終了したときにだけ置き換えます。"},
    // What the insertion routes refuse, ask and tell.
    {TWord::NoText, "作成文字がありません。QRコードにする文字を入力して下さい。"},
    {TWord::NoBlockName, "ブロック名がありません。ブロック名を入力して下さい。"},
    {TWord::BadVersion, "バージョンは 1 から 40 の数字で指定して下さい。"},
    {TWord::NoLevel, "誤り訂正レベルを選択してください"},
    {TWord::TooLong, "文字が多すぎて、選択したバージョンと誤り訂正レベルの QRコードに入りません。"},
    {TWord::BadScale, "倍率は 0 より大きい数で指定して下さい。"},
    {TWord::TabCharacter, "タブ"},
    {TWord::ForbiddenBlockNameCharacter,
     "ブロック名に「{character!}」は使えません。< > / \\ \" : ; ? * | , = ` と制御文字を除いて下さい。"},
    {TWord::BlockNameCharacterNotInCodePage,
     "ブロック名の{characters*}はシステムの文字コードで書けないため、CAD に渡せません。"
     "この文字を除くか別の文字に変えて下さい。"},
    {TWord::BlockNameCharactersNotInCodePage,
     "ブロック名の{characters*}はシステムの文字コードで書けないため、CAD に渡せません。"
     "これらの文字を除くか別の文字に変えて下さい。"},
    {TWord::QuotedCharacter, "「{character}」"},
    {TWord::ListSeparator, ""},
    {TWord::HandOverBusy,
     "{application} は前の挿入のブロックを置く操作をまだ待っています。ブロックを置くか Esc "
     "で取り消してから、もう一度挿入して下さい。"},
    {TWord::SwitchToRunningQuestion,
     "{application} は起動していませんが、{other} が起動しています。\n{other} に切り替えて挿入しますか?"},
    {TWord::AnyCadApplication, "CAD アプリケーション"},
    {TWord::TrustFolderByHand,
     "OPTIONS コマンドの [ファイル] タブ →「信頼できる場所」に次のフォルダーを追加してください:\n{folder}"},
    {TWord::TrustRefusedLoads, "読み込みません (SECURELOAD={level})。"},
    {TWord::TrustAskedLoads, "読み込むたびに確認が表示されます (SECURELOAD=1)。"},
    {TWord::TrustQuestion,
     "{application} は、信頼できる場所 (TRUSTEDPATHS) にないスクリプトを{what}\n挿入用のスクリプトのフォルダー\n"
     "{folder}\nは信頼できる場所にありません。\n\nこのフォルダーを {application} の信頼できる場所に追加しますか?\n"
     "(追加しない場合、自分で追加するには {byhand})"},
    {TWord::TrustNotTaken, "{application} は信頼できる場所の追加を受け付けませんでした。{byhand}"},
    {TWord::TrustCommandNotSent,
     "{application} "
     "は信頼できる場所にないスクリプトを読み込まないため、挿入のコマンドは送りませんでした。\n{byhand}\n\n"
     "追加したあと、{application} のコマンドラインに次を入力するとブロックがカーソルに付きます:\n{command}"},
    {TWord::BuildingPrompt, "しばらくお待ちください. QRCODE ブロックを鋭意作成中... "},
    // Files that could not be written, and the system's reasons.
    {TWord::CannotWrite, "{path} に書き込めません\n{reason}"},
    {TWord::TwoPlacesFailed, "{first}\n\n{second}"},
    {TWord::ReasonAccessDenied, "アクセスが拒否されました ({system})"},
    {TWord::ReasonDiskFull, "ディスクに空きがありません ({system})"},
    {TWord::ReasonQuotaExceeded, "ディスクの割り当てを超えました ({system})"},
    {TWord::ReasonReadOnly, "読み取り専用のファイルシステムです ({system})"},
    {TWord::ReasonFileTooLarge, "ファイルが大きすぎます ({system})"},
    {TWord::ReasonFolderMissing, "フォルダーが見つかりません ({system})"},
    {TWord::ReasonFolderOfName, "同じ名前のフォルダーがあります ({system})"},
    {TWord::ReasonNameTaken, "同じ名前のファイルかフォルダーがあります ({system})"},
    {TWord::ReasonInputOutput, "入出力エラーです ({system})"},
    {TWord::ReasonSystem, "{system}"},
    // The check before a block is written: a fault of ours.
    {TWord::BlockCheckFailed, "QR コードの検査に失敗しました (書き込みを中止しました): {why}"},
    {TWord::BlockCheckOffGrid, "四角形が格子に合っていません"},
    {TWord::BlockCheckPainted, "モジュール ({row}, {column}) が {times} 回塗られます"},
    {TWord::BlockCheckUnreadable, "読み取れません: {reason}"},
    {TWord::BlockCheckDifferent, "読み取った内容が違います"},
    {TWord::ListIndexOutOfRange, "リストのインデックスが範囲を超えています ({index})"},
    // Reaching the CAD application through automation.
    {TWord::AsGiven, "{text}"},
    {TWord::CannotConnect, "{application} ({progid}) に接続できません: {why}"},
    {TWord::ClassStringInvalid, "無効なクラス文字列です"},
    {TWord::OperationUnavailable, "操作は使用できません"},
    {TWord::HiddenFromAutomation,
     "{why}\n{application} が起動していても、自動操作を受け付けるように起動していないと見つかりません。"
     "{application} をいったん終了し、スタート メニューから起動し直してから、もう一度お試しください。"},
    {TWord::ComNotRunning,
     "CAD アプリケーションが起動していません（起動しているときは、自動操作を受け付ける状態で起動されていません） "
     "({code})"},
    {TWord::ComNotInstalledProgId,
     "この CAD アプリケーションはインストールされていません（プログラム ID が登録されていません） ({code})"},
    {TWord::ComNotInstalledClass,
     "この CAD アプリケーションはインストールされていません（クラスが登録されていません） ({code})"},
    {TWord::ComNotInitialised, "自動操作 (COM) が初期化されていません ({code})"},
    {TWord::ComBusy, "CAD アプリケーションが応答しません（コマンドの実行中か、ダイアログが開いています） ({code})"},
    {TWord::ComDisconnected, "CAD アプリケーションとの接続が切れました（終了したか、応答しなくなりました） ({code})"},
    {TWord::OleCallFailed, "{member}: {why}"},
    {TWord::ScriptSavedLoadByHand,
     "{why}\nスクリプトは {path} に保存されています。CAD のコマンドラインに次を入力すると読み込めます: {command}"},
    {TWord::ScriptNotMade, "ブロックの作成に失敗しました."},
    {TWord::BatchBlockNotMade, "ブロックの作成に失敗しました: "},
    {TWord::BatchBlocksMade, " 個のブロックを作成しました."},
};

}  // namespace

// Gives the rows that Table indexes for Japanese, the language spoken until SetSpokenLanguage is
// called, and the fallback for a kind that the English table lacks. A kind missing here falls back
// to English in turn, and one missing from both tables comes out as an empty text. The strings
// must be UTF-8, because SayWide converts them from it for the window's controls. As the span only
// views the constant array, callers may hold on to it and to the Text pointers freely.
std::span<const TWordText> JapaneseWords() { return Words; }
