// The dashboard's "Genel" ranges against the stand-in endpoint, at device
// pixel ratio 1 and 2: each range drawn from the kept history with its gap
// left open, the legend's swatches in the lines' colours, the scale text of
// the traffic charts, the readout under the pointer with the minute's
// busiest processes, a server that knows no range, and the endpoint
// restarting with calisma_ms gone back.
"use strict";
const { SunucuBaslat, SabitBelge, SabitGecmis, TOrnekler, GecmisYaniti } = require("./deneme_sunucu.js");

// Pixels of the canvas ASecici, in the columns [AX0, AX1) given as fractions
// of its width, within 12 (summed over the channels) of one of ARenkler.
function RenkSay(ASayfa, ASecici, AX0, AX1, ARenkler) {
  return ASayfa.$eval(ASecici, (K, A) => {
    if (!K.width || !K.height) return 0;
    const v = K.getContext("2d").getImageData(0, 0, K.width, K.height).data;
    const x0 = Math.floor(A.x0 * K.width), x1 = Math.floor(A.x1 * K.width);
    let n = 0;
    for (let y = 0; y < K.height; y++)
      for (let x = x0; x < x1; x++) {
        const i = (y * K.width + x) * 4;
        if (A.renkler.some((R) => Math.abs(v[i] - R[0]) + Math.abs(v[i + 1] - R[1]) + Math.abs(v[i + 2] - R[2]) <= 12)) n++;
      }
    return n;
  }, { x0: AX0, x1: AX1, renkler: ARenkler });
}

// the processor chart's band (its colour 80 % toward white) and its line
function CpuRenkleri(ASayfa) {
  return ASayfa.evaluate(() => {
    const T = Tarvelo.Tema();
    return [Tarvelo.RenkKaristir(Tarvelo.RENK.cpu, T.yuzey, 80), Tarvelo.CizgiRengi(Tarvelo.RENK.cpu, T)];
  });
}

const CPU = "#grafik-ust .panel:nth-child(1) canvas";
const AG = "#grafik-alt .panel:nth-child(1) canvas";

module.exports = async function AralikAsamasi(APw, AChromium, Y) {
  let ornekler = new TOrnekler();
  // a program that knows no range: every /api/gecmis is the last 120 samples
  let eski = false;
  let sunucu = await SunucuBaslat({ port: 0, webKlasoru: Y.WEB, belge: () => ornekler.Sonraki(),
    gecmis: (AQ) => eski ? SabitGecmis() : GecmisYaniti(AQ) });
  const port = sunucu.address().port;
  Y.TemizlikEkle(() => new Promise((ACoz) => sunucu.close(ACoz)));
  const kok = "http://127.0.0.1:" + port;
  const tarayici = await Y.TarayiciAc(APw, AChromium);

  let ilk = null;
  for (const oran of [1, 2]) {
    const sayfa = await Y.SayfaAc(tarayici, { viewport: { width: 1100, height: 900 }, deviceScaleFactor: oran });
    if (!ilk) ilk = sayfa;
    await sayfa.goto(kok + "/");
    const [bant, cizgi] = await CpuRenkleri(sayfa);
    await Y.Beklet(async () => await sayfa.evaluate(() => Tarvelo.izleyici && Tarvelo.izleyici.gecmis.cpu.Sayi() === 120) &&
      await RenkSay(sayfa, CPU, 0, 1, [bant]) > 500, 8000, "2 dk: 120 örnek çizili");
    await Y.Ekran(sayfa, "aralik-2dk-x" + oran);

    // the legend: each swatch is its line's colour, and the line carries it
    const ornekler2 = await sayfa.$$eval("#grafik-alt .panel:nth-child(1) .ornek",
      (E) => E.map((X) => getComputedStyle(X).backgroundColor.match(/\d+/g).map(Number)));
    const cizgiler = await sayfa.evaluate(() => [Tarvelo.RENK.gelen, Tarvelo.RENK.giden].map((R) => Tarvelo.CizgiRengi(R, Tarvelo.Tema())));
    Y.Esit(ornekler2, cizgiler, "açıklama örnekleri çizgi renginde");
    Y.Denetle(await RenkSay(sayfa, AG, 0, 1, [ornekler2[0]]) > 20, "ağ grafiğinde " + ornekler2[0] + " renginde çizgi");
    Y.Esit(await sayfa.$eval("#grafik-alt .panel:nth-child(1) .panel-deger", (E) => E.textContent),
      "gelen 1,5 MB/sn  ·  giden 512 B/sn", "ağ değer metni aynı kalır");
    // the scale text in the traffic charts' top-left corner: small grey type
    const gri = await sayfa.evaluate(() => Tarvelo.Tema().kucukBaslik);
    for (const S of [AG, "#grafik-alt .panel:nth-child(2) canvas"])
      Y.Denetle(await RenkSay(sayfa, S, 0, 0.12, [gri]) > 4, "ölçek yazısı: " + S);

    for (const [sure, ad] of [[3600, "1sa"], [86400, "24sa"], [2592000, "30gun"]]) {
      await sayfa.click('#aralik button[data-sure="' + sure + '"]');
      // drawn: band and average on both sides of the gap (40–50 %), nothing of them in it
      await Y.Beklet(async () => {
        const v = await sayfa.evaluate(() => { const V = Tarvelo.pano.veri(); return !!V && V.sure === Tarvelo.pano.aralik(); });
        return v && await RenkSay(sayfa, CPU, 0, 0.38, [bant]) > 500 &&
          await RenkSay(sayfa, CPU, 0.52, 1, [bant]) > 500 && await RenkSay(sayfa, CPU, 0, 0.38, [cizgi]) > 20;
      }, 8000, ad + ": bant ve ortalama çizili");
      Y.Esit(await RenkSay(sayfa, CPU, 0.415, 0.485, [bant, cizgi]), 0, ad + ": boşluk açık kalır");
      // both traffic lines, in the colours of their swatches
      for (const R of ornekler2) Y.Denetle(await RenkSay(sayfa, AG, 0, 1, [R]) > 20, ad + ": ağ grafiğinde " + R + " çizgisi");
      Y.Esit(await sayfa.$eval('#aralik button[data-sure="' + sure + '"]', (B) => B.getAttribute("aria-pressed")), "true", ad + " seçili");
      await Y.Ekran(sayfa, "aralik-" + ad + "-x" + oran);
    }

    // the readout of the point at 70 % of the 30 days: its day and time, the
    // value with its extremes, the busiest processes of that minute
    const kutu = await sayfa.$eval(CPU, (K) => { const R = K.getBoundingClientRect(); return [R.left, R.top, R.width, R.height]; });
    await sayfa.mouse.move(kutu[0] + kutu[2] * 0.7, kutu[1] + kutu[3] / 2);
    const okuma = await Y.Beklet(async () => {
      const m = await sayfa.$eval("#okuma", (E) => E.hidden ? "" : E.textContent);
      return m.includes("PID 4321") ? m : "";
    }, 5000, "imleç okuması");
    const satirlar = okuma.split("\n");
    Y.Denetle(/^\d\d\.\d\d \d\d:\d\d$/.test(satirlar[0]), "okumanın zamanı: " + satirlar[0]);
    Y.Denetle(/^%\d+  \(%\d+ – %\d+\)$/.test(satirlar[1]), "okumanın değeri: " + satirlar[1]);
    Y.Denetle(/^En yoğun süreçler \(\d\d:\d\d\)$/.test(satirlar[2]), "süreç başlığı: " + satirlar[2]);
    Y.Esit(satirlar.slice(3), ["PID 4321  derleyici <b>  %41,5", "PID 77  tarayıcı  %12,3"], "en yoğun süreçler");
    await Y.Ekran(sayfa, "aralik-30gun-okuma-x" + oran);
    await sayfa.mouse.move(2, 2);
    await Y.Beklet(() => sayfa.$eval("#okuma", (E) => E.hidden), 5000, "imleç gidince okuma gizlenir");

    // a program that knows no range: "geçmiş yok", and 2 dk still works
    eski = true;
    await sayfa.click('#aralik button[data-sure="86400"]');
    await Y.Beklet(async () => { const v = await sayfa.evaluate(() => Tarvelo.pano.veri()); return v && v.bos; }, 8000, "eski program: aralık yok");
    await Y.Beklet(async () => await RenkSay(sayfa, CPU, 0, 1, [bant, cizgi]) === 0, 5000, "eski program: grafik boş");
    await sayfa.click('#aralik button[data-sure="120"]');
    await Y.Beklet(async () => await RenkSay(sayfa, CPU, 0, 1, [bant]) > 500, 5000, "eski program: 2 dk çizili");
    eski = false;
    Y.HataYok(sayfa, "aralıklar x" + oran);
  }

  // The endpoint restarts with calisma_ms gone back: the page leaves a gap
  // for the time it was away and puts the new program's samples after it,
  // one period apart, up to the right edge.
  const sayfa = ilk;
  await new Promise((ACoz) => sunucu.close(ACoz));
  await Y.Beklet(() => sayfa.$eval("html", (E) => E.dataset.durum === "bayat"), 8000, "kapanan uç: veri eski");
  let sira = 0, sonCalisma = 0;
  const yeni = () => {
    const B = SabitBelge(1000 + sira);
    B.calisma_ms = sonCalisma = 5000 + 1000 * sira++;
    return B;
  };
  const bes = (AX) => Array(5).fill(AX);
  sunucu = await SunucuBaslat({ port, webKlasoru: Y.WEB, belge: yeni, gecmis: () => ({
    surum: 1, calisma_ms: sonCalisma,
    islemci: { yuk: bes(77), cekirdekler: Array.from({ length: 8 }, () => bes(77)) },
    bellek: { yuzde: bes(50) }, ag: { gelen: bes(1000), giden: bes(10) }, gc: { okuma: bes(70000), yazma: bes(0) },
  }) });
  const halka = () => sayfa.evaluate(() => { const G = Tarvelo.izleyici.gecmis.cpu; return G.FDeger.slice(); });
  const h = await Y.Beklet(async () => {
    const d = await halka();
    const b = d.lastIndexOf(null);
    return b > 0 && d.length === 120 && d.length - b > 6 ? d : null;
  }, 10000, "yeniden başlayan uç: boşluk ve yeni örnekler");
  const bosluk = h.lastIndexOf(null);
  Y.Esit(h.slice(bosluk + 1, bosluk + 6), bes(77), "boşluktan sonra yeni programın geçmişi");
  Y.Denetle(h.slice(bosluk + 6).every((V) => V === 37.4), "ardından canlı örnekler: " + h.slice(bosluk + 6));
  Y.Denetle(h.slice(0, bosluk).some((V) => V !== null && V !== 77), "eski örnekler solda kalır");
  // drawn as a gap: nothing of the line or the band in the empty slot's columns
  const [bant, cizgi] = await CpuRenkleri(sayfa);
  const x = bosluk / 119;
  await Y.Beklet(async () => await RenkSay(sayfa, CPU, x - 0.002, x + 0.002, [bant, cizgi]) === 0, 5000, "boşluk çizilmez");
  await Y.Ekran(sayfa, "aralik-yeniden-baslama");
  Y.HataYok(sayfa, "yeniden başlama", /Failed to load resource|ERR_CONNECTION_REFUSED/);
};
