#!/usr/bin/env node
// The dashboard, the embeddable panel and the client script in a real
// headless Chromium.
//   node tarayici_test.js --asama=belge|program|kopma|belirtec|aralik --kurulum=DIR --cikti=DIR --web=DIR [--program=PATH]
// belge:   a stand-in endpoint with a fixed document: every text, unit and
//          separator to the letter under a Turkish locale, hostile names as text.
// program: the real `tarvelo --penceresiz`: header, charts, process table, a
//          hostile process name, the panel framed by another site and the
//          script used from there.
// kopma:   the program is stopped: the page marks its data stale; started
//          again on the same port: the page recovers.
// belirtec: [http] belirtec set: the dashboard opened with the token in the
//          address fragment reads the data and drops the fragment, a reload
//          keeps working, a page without it says the token is missing, and
//          an allowed site frames the panel with the token.
// Exit code 77 means skipped (no Chromium, no node modules).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const net = require("net");
const http = require("http");
const { spawn, spawnSync } = require("child_process");

const ATLA = 77;
const argv = Object.fromEntries(process.argv.slice(2).map((A) => {
  const m = A.match(/^--([^=]+)=(.*)$/);
  return m ? [m[1], m[2]] : [A, ""];
}));
const ASAMA = argv.asama || "belge";
const KURULUM = path.resolve(argv.kurulum || path.join(os.tmpdir(), "tarvelo-tarayici-kurulum"));
const CIKTI = path.resolve(argv.cikti || process.cwd());
const WEB = path.resolve(argv.web || path.join(__dirname, "..", "..", "web"));
const PROGRAM = argv.program ? path.resolve(argv.program) : "";

function Atla(AMetin) {
  console.log("ATLANDI: " + AMetin);
  process.exit(ATLA);
}

const temizlikler = [];
function TemizlikEkle(AIs) { temizlikler.push(AIs); }
async function Temizle() {
  while (temizlikler.length) {
    try { await temizlikler.pop()(); } catch (e) { /* temizlik sürer */ }
  }
}

function Bekle(AMs) { return new Promise((ACoz) => setTimeout(ACoz, AMs)); }

// ACondition is polled until it returns a truthy value or ASure ms pass.
async function Beklet(AKosul, ASure, AAciklama) {
  const son = Date.now() + ASure;
  let sonHata;
  for (;;) {
    try {
      const d = await AKosul();
      if (d) return d;
    } catch (e) { sonHata = e; }
    if (Date.now() > son)
      throw new Error("beklenen olmadı (" + ASure + " ms): " + AAciklama + (sonHata ? " — " + sonHata.message : ""));
    await Bekle(100);
  }
}

function Denetle(AKosul, AMetin) {
  if (!AKosul) throw new Error("denetim başarısız: " + AMetin);
}

function Esit(AGercek, ABeklenen, AMetin) {
  const g = JSON.stringify(AGercek), b = JSON.stringify(ABeklenen);
  if (g !== b) throw new Error("denetim başarısız: " + AMetin + "\n  beklenen: " + b + "\n  gelen:    " + g);
}

/* ---------- environment ---------- */

function KomutBul(AAdlar) {
  for (const ad of AAdlar) {
    if (!ad) continue;
    if (ad.includes("/")) { if (fs.existsSync(ad)) return ad; continue; }
    for (const dizin of (process.env.PATH || "").split(":")) {
      const tam = path.join(dizin, ad);
      try { fs.accessSync(tam, fs.constants.X_OK); return tam; } catch (e) { /* sonraki */ }
    }
  }
  return "";
}

// playwright-core, pinned in package-lock.json, installed into the build tree once.
function PlaywrightYukle() {
  const paket = JSON.parse(fs.readFileSync(path.join(__dirname, "package.json"), "utf8"));
  const surum = paket.dependencies["playwright-core"];
  const modul = path.join(KURULUM, "node_modules", "playwright-core");
  const kurulu = () => {
    try { return JSON.parse(fs.readFileSync(path.join(modul, "package.json"), "utf8")).version === surum; }
    catch (e) { return false; }
  };
  if (!kurulu()) {
    const npm = KomutBul(["npm"]);
    if (!npm) Atla("npm bulunamadı; playwright-core kurulamıyor");
    fs.mkdirSync(KURULUM, { recursive: true });
    for (const ad of ["package.json", "package-lock.json"])
      fs.copyFileSync(path.join(__dirname, ad), path.join(KURULUM, ad));
    console.log("playwright-core " + surum + " kuruluyor: " + KURULUM);
    const r = spawnSync(npm, ["ci", "--no-audit", "--no-fund", "--ignore-scripts", "--loglevel=error"],
      { cwd: KURULUM, stdio: "inherit", timeout: 120000 });
    if (r.status !== 0 || !kurulu())
      Atla("npm ci başarısız (ağ yok mu?); playwright-core kurulamadı");
  }
  return require(modul);
}

function BosPort() {
  return new Promise((ACoz, AReddet) => {
    const s = net.createServer();
    s.once("error", AReddet);
    s.listen(0, "127.0.0.1", () => {
      const port = s.address().port;
      s.close(() => ACoz(port));
    });
  });
}

function Getir(AAdres, ASure, ABelirtec) {
  return new Promise((ACoz, AReddet) => {
    const basliklar = ABelirtec ? { Authorization: "Bearer " + ABelirtec } : {};
    const istek = http.get(AAdres, { timeout: ASure || 2000, headers: basliklar }, (AYanit) => {
      const parcalar = [];
      AYanit.on("data", (P) => parcalar.push(P));
      AYanit.on("end", () => ACoz({ kod: AYanit.statusCode, basliklar: AYanit.headers, govde: Buffer.concat(parcalar).toString("utf8") }));
    });
    istek.on("timeout", () => istek.destroy(new Error("zaman aşımı")));
    istek.on("error", AReddet);
  });
}

/* ---------- the real program ---------- */

// The INI file and the web folder must sit next to the executable, so the
// program is linked (or copied) into a folder of its own.
function ProgramKlasoruHazirla(APort, AIzinli, AEk) {
  const klasor = fs.mkdtempSync(path.join(os.tmpdir(), "tarvelo-tarayici-"));
  TemizlikEkle(() => fs.rmSync(klasor, { recursive: true, force: true }));
  const hedef = path.join(klasor, "tarvelo");
  try { fs.linkSync(PROGRAM, hedef); } catch (e) { fs.copyFileSync(PROGRAM, hedef); fs.chmodSync(hedef, 0o755); }
  fs.cpSync(WEB, path.join(klasor, "web"), { recursive: true });
  fs.writeFileSync(path.join(klasor, "tarvelo.ini"),
    "[genel]\nyenile_ms=1000\n[http]\netkin=1\nbag=127.0.0.1\nport=" + APort + "\nizinli_koken=" + (AIzinli || "") + "\n" +
    (AEk || ""));
  return hedef;
}

function ProgramBaslat(AYol, APort) {
  const ortam = Object.assign({}, process.env);
  delete ortam.DISPLAY;
  delete ortam.WAYLAND_DISPLAY;
  const cocuk = spawn(AYol, ["--penceresiz"], { cwd: path.dirname(AYol), env: ortam, stdio: ["ignore", "pipe", "pipe"] });
  const cikti = [];
  cocuk.stdout.on("data", (P) => cikti.push(P));
  cocuk.stderr.on("data", (P) => cikti.push(P));
  cocuk.bitti = new Promise((ACoz) => cocuk.on("exit", (AKod, AIsaret) => ACoz({ kod: AKod, isaret: AIsaret })));
  cocuk.ciktiMetni = () => Buffer.concat(cikti).toString("utf8");
  TemizlikEkle(async () => {
    if (cocuk.exitCode === null && cocuk.signalCode === null) {
      cocuk.kill("SIGTERM");
      await Promise.race([cocuk.bitti, Bekle(3000)]);
      if (cocuk.exitCode === null && cocuk.signalCode === null) cocuk.kill("SIGKILL");
    }
  });
  return cocuk;
}

async function ProgramHazirBekle(ACocuk, APort, ABelirtec) {
  return Beklet(async () => {
    if (ACocuk.exitCode !== null || ACocuk.signalCode !== null)
      throw new Error("program erken bitti: " + ACocuk.exitCode + "/" + ACocuk.signalCode + "\n" + ACocuk.ciktiMetni());
    const y = await Getir("http://127.0.0.1:" + APort + "/api/durum", 1000, ABelirtec).catch(() => null);
    if (!y || y.kod !== 200) return null;
    const d = JSON.parse(y.govde);
    return d.surum === 1 ? d : null;
  }, 20000, "tarvelo --penceresiz /api/durum yanıtı");
}

// A busy child whose process name is markup with quotes, so it ranks among
// the 50 busiest: a shell that names itself through /proc/self/comm (a file
// name cannot hold the "/" of "</b>") and then loops without end.
function ZararliSurecBaslat() {
  const ad = "<b>x</b>\"'";
  const cocuk = spawn("/bin/sh", ["-c", "printf %s \"$AD\" > /proc/self/comm && while :; do :; done"],
    { stdio: "ignore", env: { AD: ad, PATH: "/usr/bin:/bin" } });
  TemizlikEkle(() => { cocuk.kill("SIGKILL"); });
  return { ad, cocuk };
}

/* ---------- browser ---------- */

async function TarayiciAc(APlaywright, AChromium) {
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  const tarayici = await APlaywright.chromium.launch({
    executablePath: AChromium,
    headless: true,
    chromiumSandbox: !root,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    timeout: 30000,
  });
  TemizlikEkle(() => tarayici.close());
  return tarayici;
}

// A page whose console errors and uncaught exceptions are collected.
async function SayfaAc(ATarayici, ASecenek) {
  const baglam = await ATarayici.newContext(Object.assign({ locale: "tr-TR", timezoneId: "Europe/Istanbul" }, ASecenek || {}));
  const sayfa = await baglam.newPage();
  sayfa.hatalar = [];
  sayfa.on("console", (M) => { if (M.type() === "error") sayfa.hatalar.push("konsol: " + M.text()); });
  sayfa.on("pageerror", (H) => sayfa.hatalar.push("sayfa: " + H.message));
  return sayfa;
}

function HataYok(ASayfa, AAd, ABeklenen) {
  const kalan = ASayfa.hatalar.filter((H) => !(ABeklenen && ABeklenen.test(H)));
  Esit(kalan, [], AAd + ": konsol hatası olmamalı");
}

// Counts the pixels of a canvas (light scheme) that the series painted: the
// surface, the frame (the series colour 45 % toward white) and the grid lines
// are drawn on whole pixels, so any other colour is a line, its smoothing or
// the filled area.
function SeriPikselSay(ASayfa, ASecici, ARenk) {
  return ASayfa.$eval(ASecici, (K, R) => {
    const c = K.getContext("2d");
    if (!K.width || !K.height) return 0;
    const v = c.getImageData(0, 0, K.width, K.height).data;
    const bos = [[255, 255, 255], [230, 230, 230], R.map((X) => Math.floor((X * 55 + 255 * 45) / 100))];
    let n = 0;
    for (let i = 0; i < v.length; i += 4)
      if (bos.every((B) => Math.abs(v[i] - B[0]) + Math.abs(v[i + 1] - B[1]) + Math.abs(v[i + 2] - B[2]) > 6)) n++;
    return n;
  }, ARenk);
}

function TabloOku(ASayfa, AId) {
  return ASayfa.$$eval("#" + AId + " tbody tr", (S) => S.map((T) => [...T.cells].map((H) => H.textContent)));
}

async function Ekran(ASayfa, AAd) {
  const dosya = path.join(CIKTI, "tarayici-" + AAd + ".png");
  await ASayfa.screenshot({ path: dosya, fullPage: true });
  console.log("ekran görüntüsü: " + dosya);
}

// The dashboard's process table: header clicks sort it with the window's
// rule and show the direction (aria-sort), the filter box matches as the
// window does, a cut-off name carries its whole text as title.
async function SurecTablosuDenetle(ASayfa, AOrnekler) {
  const pidler = async () => (await TabloOku(ASayfa, "surecler")).map((S) => S[1]);
  const sirali = async () => ASayfa.$$eval("#surecler thead th", (T) => T.map((H) => H.getAttribute("aria-sort")));
  Esit(await sirali(), [null, null, "descending", null, null, null, null], "ilk sıra göstergesi: işlemci, azalan");
  const tikla = (ASutun) => ASayfa.click("#surecler thead th:nth-child(" + (ASutun + 1) + ") button");
  await tikla(0);
  Esit([await pidler(), await sirali()], [["42", "1", "7"], ["ascending", null, null, null, null, null, null]], "ada göre A-Z");
  await tikla(0);
  Esit([await pidler(), await sirali()], [["7", "1", "42"], ["descending", null, null, null, null, null, null]], "ada göre Z-A");
  await tikla(1);
  Esit([await pidler(), await sirali()], [["42", "7", "1"], [null, "descending", null, null, null, null, null]], "PID'e göre, büyük önce");
  // disk: read + write, a process without a figure below 0; owner: A to Z
  await tikla(5);
  Esit([await pidler(), (await sirali())[5]], [["42", "1", "7"], "descending"], "disk G/Ç'ye göre, büyük önce");
  await tikla(6);
  Esit([await pidler(), (await sirali())[6]], [["7", "1", "42"], "ascending"], "kullanıcıya göre A-Z");
  Esit(await ASayfa.$$eval("#surecler tbody td:nth-of-type(5)", (T) => T.map((H) => H.getAttribute("title"))),
    [null, "Okuma: 0 B/sn\nYazma: 0 B/sn", "Okuma: 1,0 MB/sn\nYazma: 512 KB/sn"], "disk ipucu okumayı ve yazmayı ayırır");
  await tikla(2);
  const suz = async (AMetin) => { await ASayfa.fill("#surec-suzgec", AMetin); return pidler(); };
  Esit(await suz("SİSTEM"), ["1"], "süzgeç: İ ile");
  Esit(await suz("surum"), ["7"], "süzgeç: Türkçe harfsiz");
  Esit(await suz(" 7 "), ["7"], "süzgeç: tam PID");
  Esit(await suz("4"), [], "süzgeç: PID'in bir parçası eşleşmez");
  // the filter searches every process (/api/surecler), not only the 50 of
  // the status document
  const bekleSuz = async (AMetin, ABeklenen, AAciklama) => {
    await ASayfa.fill("#surec-suzgec", AMetin);
    await Beklet(async () => JSON.stringify(await pidler()) === JSON.stringify(ABeklenen), 5000, AAciklama);
  };
  await bekleSuz("isik", ["4242"], "süzgeç 50'nin dışındaki süreci bulur");
  await bekleSuz("calis", ["5151"], "süzgeç: Çalışan");
  await bekleSuz("5151", ["5151"], "süzgeç: 50'nin dışındaki PID");
  Esit((await TabloOku(ASayfa, "surecler"))[0].slice(5), ["—", "ayşe"], "değersiz disk hücresi");
  Esit(await suz(""), ["42", "7", "1"], "süzgeç boş: belgenin süreçleri");
  Esit(await ASayfa.$eval("#surec-suzgec", (E) => E.placeholder), "Süreç ara…", "süzgeç ipucu");

  // a name longer than its cell: ellipsis and the whole name as title
  const uzun = "çok-uzun-süreç-adı-" + "x".repeat(300);
  AOrnekler.Koy((B) => { B.surecler[2].ad = uzun; });
  await Beklet(() => ASayfa.$eval("#surecler tbody tr:nth-child(3) th", (H) => H.textContent.startsWith("çok-uzun")), 5000, "uzun ad");
  Esit(await ASayfa.$$eval("#surecler tbody th", (T) => T.map((H) => H.getAttribute("title"))), [null, null, uzun],
    "yalnız kesik adın title'ı var");
  AOrnekler.Birak();
  await Beklet(async () => (await TabloOku(ASayfa, "surecler"))[2][0] === "sistem", 5000, "kısa ad geri");
  Esit(await ASayfa.$$eval("#surecler tbody th", (T) => T.map((H) => H.getAttribute("title"))), [null, null, null],
    "kesik olmayan adın title'ı yok");
}

// "Ağaç": the table shows every process of /api/surecler, children
// indented under their parent, collapsed by PID through new samples; a filter
// shows its matches with their ancestors; off, the flat table comes back.
async function AgacDenetle(ASayfa, ATumunuKoy) {
  const satirlar = async () => ASayfa.$$eval("#surecler tbody tr", (S) => S.map((T) => {
    const ad = T.cells[0].querySelector(".agac-ad");
    const dugme = T.cells[0].querySelector("button.agac-dugme");
    return [T.cells[1].textContent, ad ? Math.round(ad.getBoundingClientRect().left - T.cells[0].getBoundingClientRect().left) : null,
      dugme ? dugme.getAttribute("aria-expanded") : null];
  }));
  const pidler = async () => (await satirlar()).map((S) => S[0]);
  Esit(await pidler(), ["42", "7", "1"], "ağaç kapalı: belgenin süreçleri");
  // 1 ─┬ 42 ── 300 ── 301, 7; 500's parent is not listed; 300, 301 and 500 are not in the document's 50
  const surecler = (ABirinPayi) => [
    { ad: "sistem", pid: 1, ust_pid: 0, cpu: ABirinPayi, bellek: 1048575, ip: 1 },
    { ad: "yetim", pid: 500, ust_pid: 999, cpu: 0, bellek: 1, ip: 1 },
    { ad: "<img src=x onerror=\"window.__zarar=1\">", pid: 42, ust_pid: 1, cpu: 12.25, bellek: 1572864, ip: 3 },
    { ad: "çocuk", pid: 300, ust_pid: 42, cpu: 1, bellek: 1, ip: 1 },
    { ad: "torun", pid: 301, ust_pid: 300, cpu: 0.5, bellek: 1, ip: 1 },
    { ad: "sürüm", pid: 7, ust_pid: 1, cpu: 0.05, bellek: 1023, ip: 1 },
  ];
  ATumunuKoy(surecler(0));
  Esit(await ASayfa.$eval("#surec-agac", (K) => [K.type, K.checked, K.parentNode.textContent,
    K.closest(".surec-arac").contains(document.getElementById("surec-suzgec"))]),
    ["checkbox", false, "Ağaç", true], "ağaç anahtarı süzgecin yanında");
  await ASayfa.click("#surec-agac");
  await Beklet(async () => (await pidler()).join() === "500,1,42,300,301,7", 5000, "ağaç: bütün süreçler, altlar üstlerinin altında");
  const girinti = (await satirlar()).map((S) => S[1]);
  Esit(girinti.map((G) => G - girinti[0]), [0, 0, 16, 32, 48, 16], "ağaç: derinlik başına 16 piksel girinti");
  Esit((await satirlar()).map((S) => S[2]), [null, "true", "true", "true", null, null], "ağaç: altı olanın düğmesi");
  Esit(await ASayfa.$eval("#surec-ozet", (E) => E.textContent), "Tüm süreçler  ·  80 süreç  ·  412 iş parçacığı", "ağaç: süreç özeti");
  await HedefBoyutuDenetle(ASayfa, "ağaç");
  await Ekran(ASayfa, "belge-agac");

  // collapsed by PID: 42's children stay hidden through a new sample that reorders the roots
  await ASayfa.click('#surecler button.agac-dugme[data-pid="42"]');
  Esit(await pidler(), ["500", "1", "42", "7"], "ağaç: 42 daraltıldı");
  Esit(await ASayfa.evaluate(() => document.activeElement.getAttribute("data-pid")), "42", "ağaç: odak düğmede kalır");
  ATumunuKoy(surecler(9));
  await Beklet(async () => (await pidler()).join() === "1,42,7,500", 5000, "ağaç: yeni örnekte 42 kapalı kalır");
  await ASayfa.click('#surecler button.agac-dugme[data-pid="42"]');
  Esit(await pidler(), ["1", "42", "300", "301", "7", "500"], "ağaç: 42 genişletildi");
  await ASayfa.fill("#surec-suzgec", "torun");
  Esit(await pidler(), ["1", "42", "300", "301"], "ağaç: süzgeç ataları ile");
  await ASayfa.fill("#surec-suzgec", "");
  HataYok(ASayfa, "pano (ağaç)");

  await ASayfa.click("#surec-agac");
  Esit(await pidler(), ["42", "7", "1"], "ağaç kapalı: düz tablo geri");
  Esit(await ASayfa.$$eval("#surecler tbody th", (T) => T.filter((H) => H.classList.contains("agacta") || H.children.length).length), 0,
    "ağaç kapalı: girinti ve düğme yok");
  Esit(await ASayfa.$eval("#surec-ozet", (E) => E.textContent), "En yoğun 3 süreç  ·  80 süreç  ·  412 iş parçacığı", "ağaç kapalı: süreç özeti");
  ATumunuKoy(null);
}

/* ---------- phases ---------- */

/* ---------- how the dashboard reads: contrast, targets, narrow screens ---------- */

// Contrast ratios computed from the computed styles, in the current colour
// scheme: text 4.5:1 on its nearest painted background, borders 3:1, the
// charts' lines 3:1 on the plot's surface (read from the canvas itself).
async function KarsitlikDenetle(ASayfa, AAd) {
  const sonuc = await ASayfa.evaluate(() => {
    const rgb = (M) => (M.match(/[\d.]+/g) || []).map(Number);
    const isik = (R) => {
      const k = R.slice(0, 3).map((D) => { const c = D / 255; return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4); });
      return 0.2126 * k[0] + 0.7152 * k[1] + 0.0722 * k[2];
    };
    const oran = (A, B) => { const a = isik(A), b = isik(B); return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05); };
    const zemin = (E) => {
      for (let e = E; e; e = e.parentElement) {
        const r = rgb(getComputedStyle(e).backgroundColor);
        if (r.length === 3 || (r.length === 4 && r[3] > 0)) return r;
      }
      return rgb(getComputedStyle(document.documentElement).backgroundColor);
    };
    const dusuk = [];
    const metinler = "h1, #altbaslik, #zaman, h2, .ozet, .panel-ad, .panel-deger, thead button, tbody th, tbody td, footer.cubuk span, #surec-suzgec";
    for (const e of document.querySelectorAll(metinler)) {
      if (!e.textContent && e.id !== "surec-suzgec") continue;
      if (e.getClientRects().length === 0) continue;
      const o = oran(rgb(getComputedStyle(e).color), zemin(e));
      if (o < 4.5) dusuk.push("metin " + (e.id || e.className || e.tagName) + " " + o.toFixed(2));
    }
    const kenarlar = [["#surec-suzgec", "borderTopColor"], [".tablo", "borderTopColor"], ["thead th", "borderBottomColor"],
      ["footer.cubuk", "borderTopColor"], ["footer.cubuk span", "borderRightColor"]];
    for (const [secici, ozellik] of kenarlar) {
      const e = document.querySelector(secici);
      const o = oran(rgb(getComputedStyle(e)[ozellik]), zemin(e.parentElement));
      const ic = oran(rgb(getComputedStyle(e)[ozellik]), zemin(e));
      if (Math.min(o, ic) < 3) dusuk.push("kenar " + secici + " " + Math.min(o, ic).toFixed(2));
    }
    // every series line against the plot's surface, in the colour the page draws it
    const kanvas = document.querySelector(".panel canvas");
    const yuzey = [...kanvas.getContext("2d").getImageData(kanvas.width / 2, 3, 1, 1).data].slice(0, 3);
    const tema = Tarvelo.Tema();
    const seriler = [Tarvelo.RENK.cpu, Tarvelo.RENK.bellek, Tarvelo.RENK.gelen, Tarvelo.RENK.giden,
      Tarvelo.RENK.gcOku, Tarvelo.RENK.gcYaz].concat(Tarvelo.ISLEMCI_RENKLERI);
    for (const R of seriler) {
      const o = oran(Tarvelo.CizgiRengi(R, tema), yuzey);
      if (o < 3) dusuk.push("çizgi " + R + " " + o.toFixed(2));
    }
    return dusuk;
  });
  Esit(sonuc, [], AAd + ": karşıtlık");
}

// Lines drawn in the colour KarsitlikDenetle measured: the "giden" line of
// the network chart (light scheme) is there in its 3:1 colour.
async function CizgiRengiDenetle(ASayfa) {
  const n = await ASayfa.$eval("#grafik-alt .panel:nth-child(1) canvas", (K) => {
    const R = Tarvelo.CizgiRengi(Tarvelo.RENK.giden, Tarvelo.Tema());
    const v = K.getContext("2d").getImageData(0, 0, K.width, K.height).data;
    let n = 0;
    for (let i = 0; i < v.length; i += 4)
      if (Math.abs(v[i] - R[0]) + Math.abs(v[i + 1] - R[1]) + Math.abs(v[i + 2] - R[2]) <= 6) n++;
    return n;
  });
  Denetle(n > 50, "giden çizgisi 3:1 renginde çizilmeli: " + n + " piksel");
}

// Every button and text box is at least 24 × 24 pixels.
async function HedefBoyutuDenetle(ASayfa, AAd) {
  const kucuk = await ASayfa.$$eval("button, input", (D) => D.filter((E) => E.getClientRects().length)
    .map((E) => [E.textContent || E.id, E.getBoundingClientRect()])
    .filter(([, R]) => R.width < 24 || R.height < 24).map(([A, R]) => A + " " + R.width + "×" + R.height));
  Esit(kucuk, [], AAd + ": 24 pikselden küçük hedef");
}

// A phone (390 × 844): each table keeps its key columns inside the viewport
// and its box without a hidden overflow; the other columns' values stand
// under the row's name. Cut chart titles and values carry their whole text.
async function DarEkranDenetle(ASayfa) {
  const eski = ASayfa.viewportSize();
  await ASayfa.setViewportSize({ width: 390, height: 844 });
  const anahtar = { surecler: ["Ad", "İşlemci %", "Bellek"], aglar: ["Bağdaştırıcı", "Gelen", "Giden"], diskler: ["Sürücü", "Boş", "Dolu %"] };
  const durum = await ASayfa.evaluate((AAnahtar) => {
    const sonuc = {};
    for (const [id, sutunlar] of Object.entries(AAnahtar)) {
      const tablo = document.getElementById(id);
      const kutu = tablo.closest(".tablo");
      const basliklar = [...tablo.tHead.rows[0].cells];
      sonuc[id] = {
        disarida: sutunlar.filter((S) => {
          const h = basliklar.find((B) => B.textContent === S);
          const r = h ? h.getBoundingClientRect() : null;
          return !r || r.width === 0 || r.left < 0 || r.right > innerWidth;
        }),
        tasma: kutu.scrollWidth > kutu.clientWidth + 1,
        ayrinti: tablo.tBodies[0].rows.length ? getComputedStyle(tablo.tBodies[0].rows[0].cells[0], "::after").content : ""
      };
    }
    return sonuc;
  }, anahtar);
  for (const id of Object.keys(anahtar)) {
    Esit(durum[id].disarida, [], id + ": dar ekranda görünmeyen anahtar sütun");
    Denetle(!durum[id].tasma, id + ": dar ekranda tablo kutusu taşmamalı");
  }
  Denetle(/Dosya sistemi /.test(durum.diskler.ayrinti) && /Boyut /.test(durum.diskler.ayrinti),
    "disk satırının ayrıntısı: " + durum.diskler.ayrinti);
  Denetle(/PID /.test(durum.surecler.ayrinti), "süreç satırının ayrıntısı: " + durum.surecler.ayrinti);
  // a chart title or value cut by its box shows whole as a tooltip, and only
  // then; the charts redraw in the frame after the resize
  await Beklet(() => ASayfa.$$eval(".panel-ad, .panel-deger", (E) => E.every((X) =>
    X.getAttribute("title") === (X.scrollWidth > X.clientWidth ? X.textContent : null))), 5000, "kesik grafik metni ipucu");
  await HedefBoyutuDenetle(ASayfa, "dar ekran");
  await Ekran(ASayfa, "belge-index-dar");
  await ASayfa.setViewportSize(eski);
}

// The dashboard in both schemes (it comes in dark, drawn): contrast, target
// sizes, a phone's width. AAcikMi tells when the charts are drawn light again.
async function GorunumDenetle(ASayfa, AAcikMi) {
  await KarsitlikDenetle(ASayfa, "koyu");
  await ASayfa.emulateMedia({ colorScheme: "light" });
  await Beklet(AAcikMi, 5000, "açık temada grafik zemini açık olmalı");
  await KarsitlikDenetle(ASayfa, "açık");
  await CizgiRengiDenetle(ASayfa);
  await HedefBoyutuDenetle(ASayfa, "pano");
  await DarEkranDenetle(ASayfa);
}

// One "son örnek" time: the stale banner's is the header's, the program's clock.
async function TekZamanDenetle(ASayfa) {
  const [ust, uyari] = await ASayfa.evaluate(() => [document.getElementById("zaman").textContent,
    document.getElementById("durum").textContent]);
  const saat = (ust.match(/\d\d:\d\d:\d\d/) || [""])[0];
  Denetle(saat && uyari.includes("son örnek " + saat + AYIRAC_TEST), "tek son örnek zamanı: " + ust + " / " + uyari);
}
const AYIRAC_TEST = "  ·  ";

async function BelgeAsamasi(APw, AChromium) {
  const { SunucuBaslat, SabitGecmis, SabitSurecler, TOrnekler } = require("./deneme_sunucu.js");
  const ornekler = new TOrnekler();
  // every process of the sample: the quiet ones the 50 leave out, until the
  // tree's check puts a family of its own
  let tumSurecler = null;
  const sunucu = await SunucuBaslat({ port: 0, webKlasoru: WEB, gecmis: SabitGecmis, belge: () => ornekler.Sonraki(),
    surecler: () => tumSurecler || SabitSurecler(0) });
  TemizlikEkle(() => new Promise((ACoz) => sunucu.close(ACoz)));
  const kok = "http://127.0.0.1:" + sunucu.address().port;
  const tarayici = await TarayiciAc(APw, AChromium);

  const sayfa = await SayfaAc(tarayici, { viewport: { width: 1100, height: 800 }, deviceScaleFactor: 2 });
  await sayfa.goto(kok + "/");
  // the two minutes of history are drawn from the load on: 120 samples that
  // the page cannot have fetched one by one (the test ends long before)
  await Beklet(async () => await sayfa.evaluate(() => Tarvelo.izleyici && Tarvelo.izleyici.gecmis.cpu.Sayi() === 120) &&
    await SeriPikselSay(sayfa, "#grafik-ust .panel:nth-child(1) canvas", [200, 16, 46]) > 2000 &&
    await SeriPikselSay(sayfa, "#grafik-alt .panel:nth-child(1) canvas", [0, 120, 212]) > 2000, 8000,
    "geçmiş grafikleri yüklemeyle çizilir");
  Esit(await sayfa.evaluate(() => Tarvelo.izleyici.gecmis.islemci.map((G) => G.Sayi())), Array(8).fill(120), "işlemci geçmişleri");
  await Beklet(() => sayfa.$eval("#baslik", (E) => E.textContent.startsWith("<b>")), 5000, "başlık");
  // a live sample follows the history: the newest value is the document's
  // load (37.4), where the history ends on another
  await Beklet(() => sayfa.evaluate(() => Tarvelo.izleyici.gecmis.cpu.Al(119) === 37.4), 8000, "geçmişin ardına canlı örnek");

  const metin = (S) => sayfa.$eval(S, (E) => E.textContent);
  Esit(await metin("#baslik"), "<b>makine</b> \"1\"  ·  Debian GNU/Linux 12 (bookworm)", "başlık satırı");
  Esit(await metin("#altbaslik"), "Deneme İşlemcisi @ 3.00GHz  ·  8 mantıksal işlemci  ·  açık kalma 12 sa 34 dk 56 sn", "alt başlık");
  const degerler = await sayfa.$$eval(".panel", (P) => P.map((E) => [E.querySelector(".panel-ad").textContent, E.querySelector(".panel-deger").textContent]));
  Esit(degerler.slice(0, 2), [["İşlemci (tümü)", "%37"], ["Bellek", "1,5 GB / 8,0 GB  (%19)"]], "üst paneller");
  Esit(degerler.slice(2, 10).map((D) => D[0]), [0, 1, 2, 3, 4, 5, 6, 7].map((I) => "İşlemci " + I), "işlemci panelleri");
  Denetle(/^%\d+$/.test(degerler[2][1]), "işlemci 0 değeri: " + degerler[2][1]);
  Esit(degerler[10], ["Ağ (tüm bağdaştırıcılar)", "gelen 1,5 MB/sn  ·  giden 512 B/sn"], "ağ paneli");
  Denetle(/^okuma [\d,]+ [KM]?B\/sn  ·  yazma 0 B\/sn$/.test(degerler[11][1]) && degerler[11][0] === "Disk ve dosya G/Ç",
    "disk paneli: " + degerler[11]);
  // 8 processors: ceil(sqrt(20)) = 5 columns
  Esit(await sayfa.$eval("#islemciler", (E) => getComputedStyle(E).gridTemplateColumns.split(" ").length), 5, "işlemci ızgarası");
  Esit(await sayfa.$eval(".panel canvas", (K) => K.getAttribute("aria-label").split(",")[0]), "İşlemci (tümü): %37", "grafik etiketi");
  Esit(await sayfa.$eval(".panel canvas", (K) => [K.getAttribute("role"), K.width === 2 * K.clientWidth]), ["img", true], "kanvas rolü ve piksel oranı");

  Esit(await TabloOku(sayfa, "surecler"), [
    ["<img src=x onerror=\"window.__zarar=1\">", "42", "12,3", "1,5 MB", "3", "1,5 MB/sn", "root"],
    ["sürüm \"yedek\" & ' <script>window.__zarar=1</script>", "7", "0,1", "1023 B", "1", "—", "—"],
    ["sistem", "1", "0,0", "1024 KB", "1", "0 B/sn", "<b>yönetici</b>"],
  ], "süreç tablosu");
  Esit(await TabloOku(sayfa, "aglar"), [
    ["eth0", "Bağlı", "1 Gbit/sn", "10.0.0.2, 10.0.0.3", "1,5 MB/sn", "512 B/sn"],
    ["<img src=x onerror=\"window.__zarar=1\">", "Bağlı değil", "100 Mbit/sn", "", "0 B/sn", "0 B/sn"],
  ], "ağ tablosu");
  Esit(await TabloOku(sayfa, "diskler"), [
    ["/", "", "ext4", "1000 B", "250 B", "74"],  // df: the reserve of 50 B counts as used
    ["C:\\", "Sistem <i>", "NTFS", "0 B", "0 B", ""],
  ], "disk tablosu");
  Esit(await sayfa.$$eval("#surecler thead th", (T) => T.map((H) => H.getAttribute("scope") + ":" + H.textContent)),
    ["col:Ad", "col:PID", "col:İşlemci %", "col:Bellek", "col:İş parçacığı", "col:Disk G/Ç", "col:Kullanıcı"],
    "süreç tablosu başlıkları");
  Esit(await sayfa.$eval("#surecler tbody th", (H) => H.getAttribute("scope")), "row", "satır başlığı");
  await SurecTablosuDenetle(sayfa, ornekler);
  await AgacDenetle(sayfa, (ASurecler) => { tumSurecler = ASurecler; });
  Esit(await metin("#surec-ozet"), "En yoğun 3 süreç  ·  80 süreç  ·  412 iş parçacığı", "süreç özeti");
  Esit(await metin("#cubuk-islemci"), "İşlemci %37  ·  Bellek 1,5 GB / 8,0 GB", "durum çubuğu");
  Esit(await metin("#cubuk-surec"), "80 süreç  ·  412 iş parçacığı", "durum çubuğu süreçler");
  Esit(await sayfa.evaluate(() => [document.querySelectorAll("main img, main script, main b, main i, header b").length,
    typeof window.__zarar]), [0, "undefined"], "belgedeki işaretler yalnız metin");
  Esit(await sayfa.$eval("#durum", (E) => [E.getAttribute("role"), E.classList.contains("bos"), document.documentElement.dataset.durum]),
    ["status", true, "canli"], "canlı durum");
  Denetle(await SeriPikselSay(sayfa, ".panel canvas", [200, 16, 46]) > 2, "işlemci grafiği çizilmedi");
  HataYok(sayfa, "pano");
  await Ekran(sayfa, "belge-index");

  // dark colour scheme: dark surface behind the charts
  const zemin = () => sayfa.$eval(".panel canvas", (K) => [...K.getContext("2d").getImageData(K.width / 2, 3, 1, 1).data].slice(0, 3));
  const koyu = (AZemin) => AZemin.every((R) => R < 80);
  Denetle(!koyu(await zemin()), "açık temada grafik zemini açık olmalı: " + await zemin());
  await sayfa.emulateMedia({ colorScheme: "dark" });
  await Beklet(async () => koyu(await zemin()), 5000, "koyu temada grafik zemini koyu olmalı");
  await Ekran(sayfa, "belge-index-koyu");
  HataYok(sayfa, "pano (koyu)");
  await GorunumDenetle(sayfa, async () => !koyu(await zemin()));
  HataYok(sayfa, "pano (görünüm)");

  // stale when the document stops changing; the banner is a live status
  const donmus = ornekler.Koy();
  await Beklet(() => sayfa.$eval("html", (E) => E.dataset.durum === "bayat"), 12000, "değişmeyen belge eski sayılmalı");
  Denetle(/^Veri eski: Tarvelo yeni örnek almıyor  ·  son örnek \d\d:\d\d:\d\d  ·  yeniden deneniyor…$/.test(await metin("#durum")), "eski veri uyarısı: " + await metin("#durum"));
  await TekZamanDenetle(sayfa);
  HataYok(sayfa, "pano (donmuş)");

  // a slow endpoint: never two requests at once (counted in the page, from
  // the call of fetch until it settles), and a time-out marks the data stale
  await sayfa.evaluate(() => {
    const asil = window.fetch;
    window.__acik = 0;
    window.__enCok = 0;
    window.fetch = function () {
      window.__enCok = Math.max(window.__enCok, ++window.__acik);
      const soz = asil.apply(this, arguments);
      soz.then(() => { window.__acik--; }, () => { window.__acik--; });
      return soz;
    };
  });
  let gelen = 0;
  sunucu.removeAllListeners("request");
  sunucu.on("request", (AIstek, AYanit) => {
    gelen++;
    setTimeout(() => {
      if (AYanit.destroyed) return;
      const govde = Buffer.from(JSON.stringify(donmus));
      AYanit.writeHead(200, { "Content-Type": "application/json; charset=utf-8", "Content-Length": govde.length });
      AYanit.end(govde);
    }, 4500);
  });
  await Beklet(async () => /zaman aşımı/.test(await metin("#durum")), 9000, "yavaş istek zaman aşımına uğramalı");
  const sayim = await sayfa.evaluate(() => [window.__enCok, window.__acik]);
  Denetle(gelen >= 1 && sayim[0] === 1, "aynı anda tek istek olmalı: en çok " + sayim[0] + ", sunucuya gelen " + gelen);
  HataYok(sayfa, "pano (yavaş)");

  // the document of a program that has not sampled yet ("{}"), and text that
  // is not JSON: stale, without an uncaught error. The page sends one request
  // at a time, so once this answer has been asked for, every earlier answer
  // has been handled: only then is the last reason wiped, so the one that
  // comes back is this answer's.
  for (const [govde, ad] of [["{}", "boş belge"], ["<html>", "JSON olmayan yanıt"]]) {
    let istenen = 0;
    sunucu.removeAllListeners("request");
    sunucu.on("request", (AIstek, AYanit) => {
      istenen++;
      AYanit.writeHead(200, { "Content-Type": "application/json; charset=utf-8", "Content-Length": govde.length });
      AYanit.end(govde);
    });
    await Beklet(() => istenen > 0, 8000, ad + " istendi");
    await sayfa.evaluate(() => { Tarvelo.izleyici.neden = ""; document.getElementById("durum").textContent = ""; });
    await Beklet(async () => /\(geçersiz belge\)/.test(await metin("#durum")), 8000, ad + " eski sayılmalı");
    HataYok(sayfa, "pano (" + ad + ")");
  }

  // an endpoint without /api/gecmis (an older program): the panel fills
  // sample by sample; the browser logs the one 404
  const gomulu = await SayfaAc(tarayici, { viewport: { width: 320, height: 180 }, deviceScaleFactor: 1 });
  const yeniOrnekler = new TOrnekler();
  const yeniSunucu = await SunucuBaslat({ port: 0, webKlasoru: WEB, belge: () => yeniOrnekler.Sonraki() });
  TemizlikEkle(() => new Promise((ACoz) => yeniSunucu.close(ACoz)));
  await gomulu.goto("http://127.0.0.1:" + yeniSunucu.address().port + "/gomulu");
  // three samples in the ring without a history: three documents drawn
  await Beklet(() => gomulu.evaluate(() => Tarvelo.izleyici && Tarvelo.izleyici.gecmis.cpu.Sayi() >= 3), 8000, "gömülü üç örnek");
  Esit(await gomulu.$$eval(".panel", (P) => P.map((E) => E.textContent)),
    ["İşlemci%37", "Bellek1,5 GB / 8,0 GB  (%19)", "Ağ↓ 1,5 MB/sn  ·  ↑ 512 B/sn"], "gömülü panel metinleri");
  Esit(await gomulu.$eval("#baslik", (E) => [E.textContent, E.children.length]), ["<b>makine</b> \"1\"", 0], "gömülü başlık");
  Esit(await gomulu.evaluate(() => [document.documentElement.scrollWidth <= 320, document.documentElement.scrollHeight <= 180]),
    [true, true], "gömülü panel 320 × 180 içine sığar");
  Denetle(await SeriPikselSay(gomulu, ".panel canvas", [200, 16, 46]) > 2, "gömülü işlemci grafiği çizilmedi");
  HataYok(gomulu, "gömülü", /status of 404/);
  Esit(gomulu.hatalar.length, 1, "yalnız /api/gecmis bulunamadı");
  await Ekran(gomulu, "belge-gomulu");
}

async function ProgramAsamasi(APw, AChromium) {
  const port = await BosPort();
  // another site: its own origin, framing the panel and using the script
  const disSite = http.createServer((AIstek, AYanit) => {
    const programKok = "http://127.0.0.1:" + port;
    const dosyalar = {
      "/": ["text/html; charset=utf-8", "<!doctype html><meta charset=utf-8><link rel=icon href=\"data:,\"><title>dış site</title>" +
        "<iframe id=cerceve src=\"" + programKok + "/gomulu\" width=320 height=180 title=\"Tarvelo\"></iframe>" +
        "<p id=ad></p><script src=\"" + programKok + "/tarvelo.js\"></script><script src=\"/yerel.js\"></script>"],
      "/yerel.js": ["application/javascript; charset=utf-8",
        "Tarvelo.Izle({ veri: function (D) { document.getElementById('ad').textContent = D.bilgisayar + ' ' + Tarvelo.YuzdeMetni(D.islemci.yuk); } });"],
    };
    const d = dosyalar[AIstek.url];
    AYanit.writeHead(d ? 200 : 404, { "Content-Type": d ? d[0] : "text/plain" });
    AYanit.end(d ? d[1] : "yok");
  });
  await new Promise((ACoz) => disSite.listen(0, "127.0.0.1", ACoz));
  TemizlikEkle(() => new Promise((ACoz) => disSite.close(ACoz)));
  const disKok = "http://localhost:" + disSite.address().port;

  const yol = ProgramKlasoruHazirla(port, disKok);
  const zararli = ZararliSurecBaslat();
  const program = ProgramBaslat(yol, port);
  const ilk = await ProgramHazirBekle(program, port);
  const kok = "http://127.0.0.1:" + port;
  const tarayici = await TarayiciAc(APw, AChromium);

  const sayfa = await SayfaAc(tarayici, { viewport: { width: 1280, height: 900 } });
  await sayfa.goto(kok + "/");
  await Beklet(() => sayfa.$eval("#baslik", (E, A) => E.textContent.startsWith(A + "  ·  "), ilk.bilgisayar), 8000,
    "başlıkta makine adı " + JSON.stringify(ilk.bilgisayar));
  // a sample taken after the one the test saw first: the page keeps up
  await Beklet(() => sayfa.evaluate((A) => Tarvelo.izleyici.son.calisma_ms > A && Tarvelo.izleyici.gecmis.cpu.Sayi() >= 2,
    ilk.calisma_ms), 10000, "ilk örnekten sonra alınmış bir örnek");
  Denetle(/ mantıksal işlemci  ·  açık kalma \d+ (sa|gün) /.test(await sayfa.$eval("#altbaslik", (E) => E.textContent)), "alt başlık");
  Denetle(await SeriPikselSay(sayfa, "#grafik-ust .panel:nth-child(2) canvas", [107, 79, 187]) > 2, "bellek grafiği çizilmedi");
  Denetle(await SeriPikselSay(sayfa, "#grafik-ust .panel:nth-child(1) canvas", [200, 16, 46]) > 2, "işlemci grafiği çizilmedi");
  Esit(await sayfa.$$eval("#islemciler canvas", (K) => K.length), ilk.islemci.sayi, "işlemci başına bir grafik");
  const satirlar = await TabloOku(sayfa, "surecler");
  Denetle(satirlar.length > 0 && satirlar.length <= 50, "süreç tablosu satırları: " + satirlar.length);
  Denetle(satirlar.every((S) => S.length === 7 && /^\d+$/.test(S[1]) && /^\d+,\d$/.test(S[2]) &&
    /^(—|[\d,]+ [KMGT]?B\/sn)$/.test(S[5]) && S[6] !== ""), "süreç satırları: " + JSON.stringify(satirlar.slice(0, 3)));
  await Beklet(async () => (await TabloOku(sayfa, "surecler")).some((S) => S[0] === zararli.ad && S[1] === String(zararli.cocuk.pid)),
    10000, "yoğun süreç " + zararli.ad + " tabloda");
  Esit(await sayfa.evaluate(() => document.querySelectorAll("main b, header b").length), 0, "süreç adı yalnız metin");
  HataYok(sayfa, "pano");
  await Ekran(sayfa, "index");

  // a page opened now draws the program's history: more samples than it has
  // asked /api/durum for (each answer adds at most one), counted in the page
  const taze = await SayfaAc(tarayici, { viewport: { width: 1280, height: 900 } });
  await taze.addInitScript(() => {
    const asil = window.fetch;
    window.__durumIstegi = 0;
    window.fetch = function (AAdres) {
      if (/\/api\/durum$/.test(String(AAdres))) window.__durumIstegi++;
      return asil.apply(this, arguments);
    };
  });
  await taze.goto(kok + "/");
  await Beklet(async () => await taze.evaluate(() => Tarvelo.izleyici &&
    Tarvelo.izleyici.gecmis.bellek.Sayi() >= Math.max(3, window.__durumIstegi + 1)) &&
    await SeriPikselSay(taze, "#grafik-ust .panel:nth-child(2) canvas", [107, 79, 187]) > 2, 8000,
    "yeni sayfada /api/gecmis ile çizilmiş bellek grafiği");
  HataYok(taze, "yeni pano");

  const gomulu = await SayfaAc(tarayici, { viewport: { width: 320, height: 180 } });
  await gomulu.goto(kok + "/gomulu");
  await Beklet(() => gomulu.$eval("#baslik", (E, A) => E.textContent === A, ilk.bilgisayar || "Tarvelo"), 8000, "gömülü başlık");
  await Beklet(async () => await gomulu.evaluate(() => Tarvelo.izleyici.gecmis.cpu.Sayi() >= 2) &&
    await SeriPikselSay(gomulu, ".panel:nth-child(2) canvas", [107, 79, 187]) > 2, 8000, "gömülü bellek grafiği");
  HataYok(gomulu, "gömülü");
  await Ekran(gomulu, "gomulu");

  // an allowed site frames the panel and reads the endpoint with the script
  const dis = await SayfaAc(tarayici, { viewport: { width: 400, height: 260 } });
  await dis.goto(disKok + "/");
  await Beklet(() => dis.$eval("#ad", (E, A) => E.textContent.startsWith(A + " %"), ilk.bilgisayar), 8000,
    "dış sitede Tarvelo.Izle verisi (izinli_koken)");
  const cerceve = await Beklet(() => dis.frame({ url: /\/gomulu$/ }), 5000, "çerçeve");
  await Beklet(() => cerceve.$eval("#baslik", (E, A) => E.textContent === A, ilk.bilgisayar || "Tarvelo"), 8000, "çerçevede gömülü panel");
  HataYok(dis, "dış site");
  await Ekran(dis, "dis-site");
}

async function KopmaAsamasi(APw, AChromium) {
  const port = await BosPort();
  const yol = ProgramKlasoruHazirla(port, "");
  let program = ProgramBaslat(yol, port);
  const ilk = await ProgramHazirBekle(program, port);
  const tarayici = await TarayiciAc(APw, AChromium);
  const sayfa = await SayfaAc(tarayici, { viewport: { width: 1100, height: 800 } });
  await sayfa.goto("http://127.0.0.1:" + port + "/");
  await Beklet(() => sayfa.$eval("#baslik", (E, A) => E.textContent.startsWith(A + "  ·  "), ilk.bilgisayar), 8000, "başlık");
  await Beklet(() => sayfa.evaluate(() => Tarvelo.izleyici.gecmis.cpu.Sayi() >= 2), 8000, "iki örnek");
  Esit(await sayfa.$eval("html", (E) => E.dataset.durum), "canli", "başta canlı");

  program.kill("SIGTERM");
  const son = await Promise.race([program.bitti, Bekle(10000).then(() => null)]);
  Denetle(son !== null, "program SIGTERM ile 10 saniyede bitmedi");
  Denetle(son.kod === 0, "program SIGTERM ile düzgün bitmeli: " + JSON.stringify(son) + "\n" + program.ciktiMetni());
  await Beklet(() => sayfa.$eval("html", (E) => E.dataset.durum === "bayat"), 8000, "uç nokta kapanınca veri eski işaretlenmeli");
  const uyari = await sayfa.$eval("#durum", (E) => [E.getAttribute("role"), E.textContent, E.getBoundingClientRect().height > 10]);
  Denetle(uyari[0] === "status" && /^Veri eski: Tarvelo uç noktasına ulaşılamıyor/.test(uyari[1]) && uyari[2], "görünür uyarı: " + uyari);
  await Ekran(sayfa, "kopma");
  const oncekiSayi = await sayfa.evaluate(() => Tarvelo.izleyici.gecmis.cpu.Sayi());

  // again on the same port; a listener that cannot bind yet (sockets of the
  // old one still closing) is started again until it serves
  const yeniden = Date.now() + 20000;
  for (;;) {
    program = ProgramBaslat(yol, port);
    try { await ProgramHazirBekle(program, port); break; } catch (e) {
      if (Date.now() > yeniden) throw e;
      program.kill("SIGTERM");
      await program.bitti;
      await Bekle(500);
    }
  }
  await Beklet(() => sayfa.$eval("html", (E) => E.dataset.durum === "canli"), 8000, "uç nokta dönünce canlıya dönmeli");
  await Beklet(() => sayfa.evaluate((N) => Tarvelo.izleyici.gecmis.cpu.Sayi() > N, oncekiSayi), 5000, "yeni örnekler");
  Esit(await sayfa.$eval("#durum", (E) => [E.classList.contains("bos"), E.textContent]), [true, ""], "uyarı kalktı");
  // only the failed requests of the outage may have reached the console
  HataYok(sayfa, "pano", /ERR_CONNECTION_REFUSED|ERR_CONNECTION_RESET|ERR_EMPTY_RESPONSE|Failed to load resource|Failed to fetch/);
}

async function BelirtecAsamasi(APw, AChromium) {
  const port = await BosPort();
  const belirtec = "tarayici+" + process.pid + "/" + Date.now() + "=";
  const parca = "#belirtec=" + encodeURIComponent(belirtec);
  const programKok = "http://127.0.0.1:" + port;
  const disSite = http.createServer((AIstek, AYanit) => {
    AYanit.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    AYanit.end("<!doctype html><meta charset=utf-8><link rel=icon href=\"data:,\"><title>dış site</title>" +
      "<iframe src=\"" + programKok + "/gomulu" + parca + "\" width=320 height=180 title=\"Tarvelo\"></iframe>");
  });
  await new Promise((ACoz) => disSite.listen(0, "127.0.0.1", ACoz));
  TemizlikEkle(() => new Promise((ACoz) => disSite.close(ACoz)));
  const disKok = "http://localhost:" + disSite.address().port;

  const yol = ProgramKlasoruHazirla(port, disKok, "belirtec=" + belirtec + "\n");
  const program = ProgramBaslat(yol, port);
  const ilk = await ProgramHazirBekle(program, port, belirtec);
  Esit((await Getir(programKok + "/api/durum")).kod, 401, "belirteçsiz /api/durum");
  const tarayici = await TarayiciAc(APw, AChromium);

  const sayfa = await SayfaAc(tarayici);
  await sayfa.goto(programKok + "/" + parca);
  const basliktaAd = () => sayfa.$eval("#baslik", (E, A) => E.textContent.startsWith(A + "  ·  "), ilk.bilgisayar);
  await Beklet(basliktaAd, 8000, "belirteçle başlıkta makine adı");
  Esit(await sayfa.evaluate(() => location.href), programKok + "/", "belirteç adresten silinmeli");
  await sayfa.reload();
  await Beklet(basliktaAd, 8000, "yenilemeden sonra da veri");
  await Beklet(() => sayfa.evaluate(() => !Tarvelo.izleyici.bayat), 8000, "yenilemeden sonra canlı veri");
  HataYok(sayfa, "belirteçli pano");

  // another tab of its own (no session store), without the token
  const yabanci = await SayfaAc(tarayici);
  await yabanci.goto(programKok + "/");
  await Beklet(() => yabanci.evaluate(() => Tarvelo.izleyici.bayat && Tarvelo.izleyici.neden === "belirteç gerekli"), 8000,
    "belirteçsiz sayfa: belirteç gerekli");

  // cross-origin: the pre-flight lets the Authorization header through
  const dis = await SayfaAc(tarayici);
  await dis.goto(disKok + "/");
  const cerceve = await Beklet(() => dis.frame({ url: /\/gomulu/ }), 5000, "çerçeve");
  await Beklet(() => cerceve.$eval("#baslik", (E, A) => E.textContent === A, ilk.bilgisayar || "Tarvelo"), 8000,
    "belirteçle çerçevede gömülü panel");
  HataYok(dis, "belirteçli dış site");
}

async function Ana() {
  const chromium = KomutBul([process.env.CHROMIUM, "chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]);
  if (!chromium) Atla("Chromium bulunamadı (Debian: apt-get install chromium)");
  if ((ASAMA === "program" || ASAMA === "kopma" || ASAMA === "belirtec") && !fs.existsSync(PROGRAM)) throw new Error("program yok: " + PROGRAM);
  if (!fs.existsSync(path.join(WEB, "index.html"))) throw new Error("web klasörü yok: " + WEB);
  const pw = PlaywrightYukle();
  fs.mkdirSync(CIKTI, { recursive: true });
  const asamalar = { belge: BelgeAsamasi, program: ProgramAsamasi, kopma: KopmaAsamasi, belirtec: BelirtecAsamasi,
    aralik: (APw, AChromium) => require("./aralik_asamasi.js")(APw, AChromium,
      { TarayiciAc, SayfaAc, Beklet, Denetle, Esit, HataYok, Ekran, TemizlikEkle, WEB }) };
  if (!asamalar[ASAMA]) throw new Error("bilinmeyen aşama: " + ASAMA);
  const baslangic = Date.now();
  await asamalar[ASAMA](pw, chromium);
  console.log("tarayıcı testi (" + ASAMA + ") geçti, " + ((Date.now() - baslangic) / 1000).toFixed(1) + " sn");
}

// a hard bound, so a hung browser never holds the test run
const sinir = setTimeout(() => {
  console.error("tarayıcı testi 100 saniyede bitmedi");
  Temizle().finally(() => process.exit(1));
}, 100000);

Ana().then(async () => {
  clearTimeout(sinir);
  await Temizle();
  process.exit(0);
}, async (AHata) => {
  clearTimeout(sinir);
  console.error("HATA: " + (AHata && AHata.stack || AHata));
  await Temizle();
  process.exit(1);
});
