#!/usr/bin/env node
// The web client's number and size texts must read exactly as the window's:
// units in steps of 1024, halves away from zero on the decimal expansion,
// rates rounded to whole bytes with ties to even, uptime without padding.
"use strict";
const assert = require("assert");
const path = require("path");
const Tarvelo = require(path.join(process.argv[2] || path.join(__dirname, "..", "..", "web"), "tarvelo.js"));

Tarvelo.ondalikAyirac = ",";
const durumlar = [
  // [işlev, girdi, beklenen]
  ["BoyutMetni", 0, "0 B"], ["BoyutMetni", 1023, "1023 B"], ["BoyutMetni", 1024, "1,0 KB"],
  ["BoyutMetni", 1280, "1,3 KB"], ["BoyutMetni", 102360, "100,0 KB"], ["BoyutMetni", 102400, "100 KB"],
  ["BoyutMetni", 1048575, "1024 KB"], ["BoyutMetni", 1048576, "1,0 MB"], ["BoyutMetni", 1610612736, "1,5 GB"],
  ["BoyutMetni", 18446744073709551615, "16777216 TB"], ["BoyutMetni", 2 ** 52, "4096 TB"],
  ["HizMetni", 0.999, "0 B/sn"], ["HizMetni", 1, "1 B/sn"], ["HizMetni", 2.5, "2 B/sn"],
  ["HizMetni", 3.5, "4 B/sn"], ["HizMetni", -5, "0 B/sn"], ["HizMetni", 1536, "1,5 KB/sn"],
  ["HizMetni", 1023.5, "1,0 KB/sn"], ["HizMetni", NaN, "0 B/sn"],
  ["SureMetni", 0, "0 sa 0 dk 0 sn"], ["SureMetni", 999, "0 sa 0 dk 0 sn"],
  ["SureMetni", 45296789, "12 sa 34 dk 56 sn"], ["SureMetni", 86399999, "23 sa 59 dk 59 sn"],
  ["SureMetni", 86400000, "1 gün 0 sa 0 dk"], ["SureMetni", 90061000, "1 gün 1 sa 1 dk"],
  ["YuzdeMetni", 37.4, "%37"], ["YuzdeMetni", 0.5, "%1"], ["YuzdeMetni", 99.5, "%100"], ["YuzdeMetni", 0, "%0"],
  ["BagHiziMetni", 100000000, "100 Mbit/sn"], ["BagHiziMetni", 999999999, "1000 Mbit/sn"],
  ["BagHiziMetni", 1000000000, "1 Gbit/sn"], ["BagHiziMetni", 2500000000, "3 Gbit/sn"], ["BagHiziMetni", 0, "0 Mbit/sn"],
];
for (const [islev, girdi, beklenen] of durumlar)
  assert.strictEqual(Tarvelo[islev](girdi), beklenen, islev + "(" + girdi + ")");

const ondalik = [
  // [değer, basamak, beklenen]: yarımlar sıfırdan uzağa, ondalık açılıma göre
  [0.15, 1, "0,2"], [2.25, 1, "2,3"], [1.25, 1, "1,3"], [-0.04, 1, "0,0"], [0.125, 2, "0,13"],
  [0.5, 0, "1"], [1234.5, 0, "1235"], [99.95, 1, "100,0"], [0.25, 1, "0,3"], [-2.5, 0, "-3"],
  [-0, 1, "0,0"], [12.30000000000001, 1, "12,3"], [1e-7, 1, "0,0"], [0.05, 1, "0,1"],
  [Infinity, 0, "0"], [1e21, 0, "1000000000000000000000"], [123456789.25, 1, "123456789,3"],
];
for (const [x, basamak, beklenen] of ondalik)
  assert.strictEqual(Tarvelo.OndalikMetni(x, basamak), beklenen, "OndalikMetni(" + x + ", " + basamak + ")");
assert.strictEqual(Tarvelo.OndalikMetni(1.5, 1, "."), "1.5");

// Sütun sayısı: tavan(kök(n × 2,5)), 1..n içinde
const izgara = { 1: 1, 2: 2, 4: 4, 6: 4, 8: 5, 12: 6, 16: 7, 24: 8, 32: 9, 64: 13, 128: 18, 0: 1 };
for (const n of Object.keys(izgara)) assert.strictEqual(Tarvelo.IzgaraSutunu(Number(n)), izgara[n], "sütun " + n);

assert.deepStrictEqual(Tarvelo.RenkKaristir([200, 16, 46], [255, 255, 255], 80), [244, 207, 213]);
assert.deepStrictEqual(Tarvelo.RenkKaristir([200, 16, 46], [255, 255, 255], 45), [224, 123, 140]);

// Geçmiş 120 örneği tutar, en eskisi 0. sırada; en büyük değer 0'ın altına inmez
const g = new Tarvelo.TGecmis();
for (let i = 0; i < 130; i++) g.Ekle(i - 200);
assert.strictEqual(g.Sayi(), 120);
assert.strictEqual(g.Al(0), -190);
assert.strictEqual(g.EnBuyuk(), 0);
g.Ekle(NaN);
assert.strictEqual(g.Al(119), 0);

// "Dolu %" pencerenin hesabıyla: yönetici payı dolu sayılır (df gibi)
const dolu = [
  // [toplam, toplam_bos, bos, hücre]
  [1000, 800, 750, "21"], [1000, 1000, 950, "0"], [1000, 50, 0, "100"], [1000, 250, 250, "75"],
  [1000, undefined, 250, "75"], [1000, 100, 250, "75"], [1000, 2000, 250, "0"], [1000, 1000, 0, ""], [0, 0, 0, ""],
];
for (const [toplam, toplamBos, bos, hucre] of dolu) {
  const y = Tarvelo.DoluYuzdesi({ toplam: toplam, toplam_bos: toplamBos, bos: bos });
  assert.strictEqual(y === null ? "" : Tarvelo.OndalikMetni(y, 0), hucre, "DoluYuzdesi(" + [toplam, toplamBos, bos] + ")");
}

// Türkçe dilde ondalık ayıracı virgül, İngilizcede nokta
assert.strictEqual(Tarvelo.OndalikAyiracBul("tr-TR"), ",");
assert.strictEqual(Tarvelo.OndalikAyiracBul("en-US"), ".");
assert.strictEqual(Tarvelo.OndalikAyiracBul("??"), ".");
console.log("biçim denetimleri geçti: " + (durumlar.length + ondalik.length + dolu.length));
