#pragma once
// Short Japanese texts as our users put them into codes: room and
// equipment names, part numbers, addresses, notes, a few with characters
// code page 932 holds only as look-alikes (¥, —, 〜) or not at all (𠮷,
// emoji). Written for the read-back tests; 60 texts.

#include <string>
#include <vector>

inline const std::vector<std::u16string>& JapaneseTexts() {
  static const std::vector<std::u16string> Texts = {
      u"会議室A-301", u"第2会議室", u"応接室", u"役員室 東", u"給湯室", u"倉庫B", u"機械室 3F", u"電気室",
      u"受付", u"休憩室", u"更衣室(女)", u"更衣室(男)", u"サーバールーム", u"事務所", u"社長室", u"多目的ホール",
      u"空調機 AHU-1", u"排気ファン EF-12", u"配電盤 L-2", u"消火栓 No.5", u"非常口", u"防火扉 FD-3",
      u"給水ポンプ P-1", u"制御盤 CP-07", u"照明 系統2", u"コンセント 20A",
      u"六角ボルト M12×40", u"鋼材 SS400 t=12", u"品番 QR-42", u"図面第3版", u"部品番号 HB-2026-0042",
      u"点検日 2026年12月15日", u"担当: 山田太郎", u"連絡先 03-1234-5678", u"内線 4321",
      u"〒105-0011 東京都港区芝公園4丁目2-8", u"大阪市北区梅田3丁目", u"札幌市中央区", u"名古屋駅前",
      u"髙橋様", u"﨑山", u"①番出口", u"Ⅱ期工事", u"ｶﾀｶﾅ ﾃｽﾄ", u"全角ＡＢＣ１２３",
      u"注意：高電圧", u"立入禁止", u"足元注意", u"火気厳禁", u"禁煙",
      u"価格 ¥1,200", u"工期—6月", u"10〜12時", u"𠮷野家 前", u"会議室A 🏢 予約", u"温度 ±0.5℃",
      u"ﾊﾞﾙﾌﾞ V-3 開", u"ここにQRコード", u"点検済み ✓", u"長さ 1,500mm"};
  return Texts;
}
