#!/usr/bin/env node
// A stand-in for Tarvelo's endpoint: the same routes and headers, the web
// folder as stored, and a status document made up by the caller. The browser
// test uses it for fixed documents whose texts it can check to the letter;
// run alone it serves a moving document for working on the pages:
//   node tests/tarayici/deneme_sunucu.js [port] [web klasörü]
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const DOSYALAR = {
  "/": ["index.html", "text/html; charset=utf-8"],
  "/index.html": ["index.html", "text/html; charset=utf-8"],
  "/gomulu": ["gomulu.html", "text/html; charset=utf-8"],
  "/gomulu.html": ["gomulu.html", "text/html; charset=utf-8"],
  "/tarvelo.js": ["tarvelo.js", "application/javascript; charset=utf-8"],
};

// ASecenek: { port, webKlasoru, belge: () => object, gecmis: (query) => object
// (the request's URLSearchParams; absent: /api/gecmis answers 404, as an
// older program does), izinli: [origin],
// surecler: () => [item] (every process of the sample; absent or null: the
// document's own) }
function SunucuBaslat(ASecenek) {
  const izinli = (ASecenek.izinli || []).map((K) => K.toLowerCase());
  const sunucu = http.createServer((AIstek, AYanit) => {
    const yol = AIstek.url.split("?")[0];
    const koken = AIstek.headers.origin || "";
    const basliklar = { "X-Content-Type-Options": "nosniff", Connection: "close" };
    if (koken && izinli.includes(koken.toLowerCase())) {
      basliklar["Access-Control-Allow-Origin"] = koken;
      basliklar["Vary"] = "Origin";
    }
    if (yol === "/gomulu" || yol === "/gomulu.html")
      basliklar["Content-Security-Policy"] = "frame-ancestors 'self'" + (ASecenek.izinli || []).map((K) => " " + K).join("");
    if (yol !== "/gomulu") basliklar["X-Frame-Options"] = "SAMEORIGIN";
    let kod = 200, tur = "text/plain; charset=utf-8", govde = Buffer.alloc(0);
    if (AIstek.method === "OPTIONS") kod = 204;
    else if (AIstek.method !== "GET") { kod = 405; govde = Buffer.from("yalniz GET"); }
    else if (yol === "/api/durum") {
      tur = "application/json; charset=utf-8";
      basliklar["Cache-Control"] = "no-store";
      ASecenek.sonBelge = ASecenek.belge();
      govde = Buffer.from(JSON.stringify(ASecenek.sonBelge), "utf8");
    } else if (yol === "/api/surecler") {
      // every process of the latest sample, with the items of /api/durum
      const belge = ASecenek.sonBelge || ASecenek.belge();
      tur = "application/json; charset=utf-8";
      basliklar["Cache-Control"] = "no-store";
      govde = Buffer.from(JSON.stringify({ surum: 1, calisma_ms: belge.calisma_ms, zaman: belge.zaman,
        surecler: (ASecenek.surecler && ASecenek.surecler()) || belge.surecler }), "utf8");
    } else if (yol === "/api/gecmis" && ASecenek.gecmis) {
      tur = "application/json; charset=utf-8";
      basliklar["Cache-Control"] = "no-store";
      govde = Buffer.from(JSON.stringify(ASecenek.gecmis(new URL(AIstek.url, "http://yerel").searchParams)), "utf8");
    } else if (DOSYALAR[yol]) {
      tur = DOSYALAR[yol][1];
      govde = fs.readFileSync(path.join(ASecenek.webKlasoru, DOSYALAR[yol][0]));
    } else { kod = 404; govde = Buffer.from("bulunamadi"); }
    basliklar["Content-Type"] = tur;
    basliklar["Content-Length"] = govde.length;
    AYanit.writeHead(kod, basliklar);
    AYanit.end(govde);
  });
  return new Promise((ACoz, AReddet) => {
    sunucu.once("error", AReddet);
    sunucu.listen(ASecenek.port || 0, "127.0.0.1", () => ACoz(sunucu));
  });
}

// A document whose every display text is known; ASira moves the samples.
// Each ASira is a sample of its own: its `zaman` is one second after the
// previous one and never comes back, so the page (which knows a sample by
// `calisma_ms` and `zaman`) takes no two of them for the same sample.
function SabitBelge(ASira) {
  const n = ASira || 0;
  const cekirdek = [];
  for (let i = 0; i < 8; i++) cekirdek.push(Math.round((50 + 45 * Math.sin(n / 4 + i)) * 10) / 10);
  return {
    surum: 1,
    zaman: new Date(Date.UTC(2026, 11, 22, 10, 20, n)).toISOString().slice(0, 19),
    bilgisayar: "<b>makine</b> \"1\"",
    isletim: "Debian GNU/Linux 12 (bookworm)",
    calisma_ms: 45296789,
    islemci: { ad: "Deneme İşlemcisi @ 3.00GHz", sayi: 8, yuk: 37.4, cekirdekler: cekirdek },
    bellek: { toplam: 8589934592, bos: 6979321856, taahhut_toplam: 0, taahhut_bos: 0 },
    gc: { okuma: 1536 + (n % 5) * 40000, yazma: 0, okuma_islem: 3, yazma_islem: 0 },
    ag: {
      gelen: 1572864, giden: 512,
      bagdastiricilar: [
        { ad: "eth0", ip: "10.0.0.2, 10.0.0.3", hiz: 1000000000, bagli: true, gelen: 1572864, giden: 512 },
        { ad: "<img src=x onerror=\"window.__zarar=1\">", ip: "", hiz: 100000000, bagli: false, gelen: 0, giden: 0 },
      ],
    },
    diskler: [
      { kok: "/", etiket: "", fs: "ext4", toplam: 1000, bos: 250, toplam_bos: 300 },
      { kok: "C:\\", etiket: "Sistem <i>", fs: "NTFS", toplam: 0, bos: 0 },
    ],
    surec_sayisi: 80,
    is_parcacigi_sayisi: 412,
    surecler: [
      { ad: "<img src=x onerror=\"window.__zarar=1\">", pid: 42, cpu: 12.25, bellek: 1572864, ip: 3,
        ust_pid: 1, kullanici: "root", gc_okuma: 1048576, gc_yazma: 524288 },
      { ad: "sürüm \"yedek\" & ' <script>window.__zarar=1</script>", pid: 7, cpu: 0.05, bellek: 1023, ip: 1,
        ust_pid: 1, kullanici: null, gc_okuma: null, gc_yazma: null },
      { ad: "sistem", pid: 1, cpu: 0, bellek: 1048575, ip: 1,
        ust_pid: 0, kullanici: "<b>yönetici</b>", gc_okuma: 0, gc_yazma: 0 },
    ],
  };
}

// Every process of SabitBelge's sample: its processes and, below them,
// quiet ones that the status document's 50 leave out.
function SabitSurecler(ASira) {
  const sessiz = [
    { ad: "IŞIK", pid: 4242, cpu: 0, bellek: 4096, ip: 1, ust_pid: 1, kullanici: "ayşe", gc_okuma: 0, gc_yazma: 2048 },
    { ad: "Çalışan", pid: 5151, cpu: 0, bellek: 4096, ip: 1, ust_pid: 4242, kullanici: "ayşe", gc_okuma: null, gc_yazma: null },
  ];
  return SabitBelge(ASira).surecler.concat(sessiz);
}

// The history of 120 samples ending with SabitBelge's sample: a sine wave on
// every chart, so a page that loads it draws full charts at once.
function SabitGecmis() {
  const dalga = (AOlcek, AKaydir) => Array.from({ length: 120 }, (_, I) =>
    Math.round(AOlcek * (0.5 + 0.45 * Math.sin(I / 6 + AKaydir)) * 10) / 10);
  return {
    surum: 1, calisma_ms: 45296789,
    islemci: { yuk: dalga(100, 0), cekirdekler: Array.from({ length: 8 }, (_, K) => dalga(100, K)) },
    bellek: { yuzde: dalga(100, 1) },
    ag: { gelen: dalga(2000000, 2), giden: dalga(5000, 3) },
    gc: { okuma: dalga(300000, 4), yazma: dalga(1000, 5) },
  };
}

// The kept history of the last ASure seconds in ANokta points, ending at
// ASimdi (ms since 1970), as /api/gecmis?sure=S&nokta=N gives it: waves with
// a band of ±15, no record from 40 % to 50 % of the range (null in every
// array), and the busiest processes of the minute at 70 %.
function AralikBelgesi(ASure, ANokta, ASimdi) {
  const n = Math.max(2, Math.min(2000, ANokta));
  const adim = Math.max(1, Math.floor((ASure * 1000) / n));
  const bas = Math.floor(ASimdi / adim) * adim - (n - 1) * adim;
  const bos = (I) => I >= Math.floor(n * 4 / 10) && I < Math.floor(n / 2);
  const uc = (AOlcek, AKaydir) => {
    const dizi = (AEk) => Array.from({ length: n }, (_, I) => bos(I) ? null :
      Math.round(AOlcek * (0.5 + 0.3 * Math.sin(I / 9 + AKaydir) + AEk) * 10) / 10);
    return { ort: dizi(0), en_az: dizi(-0.15), en_cok: dizi(0.15) };
  };
  const dakika = Math.floor((bas + Math.floor(n * 7 / 10) * adim) / 60000) * 60000;
  return {
    surum: 1, calisma_ms: 45296789, sure: ASure, adim_ms: adim, bas_ms: bas, islemci_sayisi: 8,
    zaman: Array.from({ length: n }, (_, I) => bos(I) ? null : bas + I * adim),
    islemci: { yuk: uc(100, 0), cekirdekler: Array.from({ length: 8 }, (_, K) => uc(100, K)) },
    bellek: { yuzde: uc(100, 1) },
    ag: { gelen: uc(2000000, 2), giden: uc(800000, 3) },
    gc: { okuma: uc(300000, 4), yazma: uc(100000, 5) },
    surecler: [{ zaman: dakika, islemci: [{ pid: 4321, ad: "derleyici <b>", pay: 41.5 }, { pid: 77, ad: "tarayıcı", pay: 12.25 }],
      disk: [{ pid: 4321, ad: "derleyici <b>", pay: 5000000 }] }],
  };
}

// /api/gecmis as the program gives it: the range document when asked for
// one, the last 120 samples without parameters.
function GecmisYaniti(AQuery) {
  const sure = Number(AQuery && AQuery.get("sure"));
  if (!sure) return SabitGecmis();
  return AralikBelgesi(sure, Number(AQuery.get("nokta")) || 1000, Date.now());
}

// The samples of a stand-in endpoint, in order. Every document it hands out,
// a moving one or one of the test's own, is a sample that no page has been
// given before, so a page that is waiting for it always draws it; one of the
// test's own is then served until Birak, as a program that stopped sampling
// would serve its last.
class TOrnekler {
  constructor() {
    this.FSira = 0;
    this.FSabit = null;
  }
  // the document of the next request
  Sonraki() { return this.FSabit || SabitBelge(this.FSira++); }
  // a new sample, changed by ADegistir, in place of the moving ones
  Koy(ADegistir) {
    const belge = SabitBelge(this.FSira++);
    if (ADegistir) ADegistir(belge);
    this.FSabit = belge;
    return belge;
  }
  Birak() { this.FSabit = null; }
}

module.exports = { SunucuBaslat, SabitBelge, SabitGecmis, SabitSurecler, TOrnekler, AralikBelgesi, GecmisYaniti };

if (require.main === module) {
  const port = Number(process.argv[2] || 5611);
  const web = process.argv[3] || path.join(__dirname, "..", "..", "web");
  let sira = 0;
  const baslangic = Date.now();
  SunucuBaslat({ port, webKlasoru: web, gecmis: GecmisYaniti, surecler: () => SabitSurecler(sira), belge: () => {
    sira = Math.floor((Date.now() - baslangic) / 1000);
    return SabitBelge(sira);
  } }).then(() => console.log("http://127.0.0.1:" + port + "/"));
}
