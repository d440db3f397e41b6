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
};

}  // namespace

std::span<const TWordText> JapaneseWords() { return Words; }
