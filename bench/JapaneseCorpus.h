#pragma once
// Realistic Japanese texts for encoding 6, 20 to 800 characters: addresses,
// part names with numbers, URLs with Japanese paths, notes from drawings.
// Written once for the benchmark; every text is Shift JIS whole.

#include <string>
#include <vector>

inline std::vector<std::u16string> JapaneseCorpus() {
  std::vector<std::u16string> Texts = {
      u"〒105-0011 東京都港区芝公園4丁目2-8",
      u"〒530-0001 大阪府大阪市北区梅田3丁目1番3号 ノースゲートビルディング 12階",
      u"〒060-0806 北海道札幌市北区北6条西4丁目 JRタワー オフィスプラザさっぽろ 受付",
      u"品番 QR-42 ｶﾀｶﾅ ABC-123 図面第3版 鋼材 SS400 t=12",
      u"部品番号: HB-2026-0042 六角ボルト M12×40 強度区分8.8 亜鉛めっき 数量120本",
      u"https://example.com/製品/カタログ/2026/12345",
      u"https://example.co.jp/施工事例/東京/2026年12月/現場写真?id=8842&page=3",
      u"第3会議室 予約 12月15日 10:00-12:00 設計部 山田",
      u"配管系統図 給水 PN16 DN50 SUS304 溶接継手 検査済 2026-12-01",
      u"機器番号 AHU-3F-02 空調機 風量 12000m3/h 静圧 450Pa 電源 3φ200V 7.5kW",
      u"注意: この扉は防火戸です。常時閉鎖してください。 Fire door - keep closed.",
      u"資産管理番号 IT-PC-000123 ノートパソコン 購入日 2025/04/01 担当 総務課",
  };
  // Longer notes: specifications and inspection records.
  Texts.push_back(
      u"仕様: 鉄骨造 地上5階 延床面積 3,250.40m2 構造計算適合判定 令和7年12月 "
      u"柱 □-350×350×16 BCR295 梁 H-600×200×11×17 SN490B 床 デッキプレート t=1.2 コンクリート Fc24 "
      u"外壁 ALC t=100 耐火2時間 屋上防水 アスファルト露出 断熱 押出法ポリスチレンフォーム 50mm");
  std::u16string Record = u"検査記録 ";
  for (int I = 1; I <= 24; ++I) {
    const std::string N = std::to_string(I);
    Record += u"No." + std::u16string(N.begin(), N.end()) + u" 溶接部 外観良好 寸法 OK 担当 鈴木; ";
  }
  Texts.push_back(Record);
  std::u16string Address;
  for (int I = 0; I < 8; ++I) Address += u"〒100-0005 東京都千代田区丸の内1丁目9番1号 東京駅 八重洲口 待合せ場所 ";
  Texts.push_back(Address);
  return Texts;
}
