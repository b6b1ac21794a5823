/* Tarvelo web istemcisi: önce /api/gecmis ile programın tuttuğu son 120
   örneği alır, sonra /api/durum belgesini saniyede bir okur, son 120
   örneği tutar, sayıları pencereyle aynı biçimde yazar ve grafikleri çizer.
   Klasik <script src=".../tarvelo.js"> ile yüklenir ve tek bir genel ad
   bırakır: window.Tarvelo. Başka bir sitede kullanılırken uç noktanın
   adresi bu betiğin geldiği kökendir (Tarvelo.kok); o sitenin kökeni
   tarvelo.ini [http] izinli_koken listesinde olmalıdır.

   <script src="/tarvelo.js" data-sayfa="pano"> panoyu, data-sayfa="gomulu"
   gömülü paneli kurar; data-sayfa olmadan yalnızca kitaplık yüklenir:

     var iz = Tarvelo.Izle({
       veri: function (D, AIz) { ... D: /api/durum belgesi, AIz.gecmis: son 120 örnek ... },
       durum: function (ABayat, AIz) { ... AIz.neden: neden eski ... }
     });            // adres, aralik_ms (1000), zaman_asimi_ms (3000), belirtec da verilebilir
     iz.Durdur();

   Biçimler: Tarvelo.BoyutMetni(bayt), HizMetni(bayt/sn), SureMetni(ms),
   YuzdeMetni(x), OndalikMetni(x, basamak); grafik: Tarvelo.GrafikCiz(kanvas,
   { seriler: [{ gecmis, renk, dolgu }], olcek, buyuk }).
   Her metin textContent ile yazılır: belgedeki adlar hiçbir zaman HTML
   olarak yorumlanmaz. */
(function (AKok) {
  "use strict";

  var AYIRAC = "  ·  ";
  var ORNEK_SAYISI = 120;
  var BIRIMLER = ["B", "KB", "MB", "GB", "TB"];

  var betik = typeof document !== "undefined" ? document.currentScript : null;
  var kok = "";
  if (betik && betik.src) {
    try { kok = new URL(betik.src).origin; } catch (e) { kok = ""; }
  }

  /* ---------- sayılar ve metinler ---------- */

  function OndalikAyiracBul(ADil) {
    try {
      var parcalar = new Intl.NumberFormat(ADil || undefined).formatToParts(1.5);
      for (var i = 0; i < parcalar.length; i++)
        if (parcalar[i].type === "decimal") return parcalar[i].value;
    } catch (e) { /* bilinmeyen dil etiketi: nokta */ }
    return ".";
  }

  /* Rakam dizisini ilk AAdet rakamına yuvarlar (yarımlar yukarı); elde ilk
     rakamı aşarsa başa 1 ekler. Döner: { r: rakamlar, artti: elde taştı mı } */
  function RakamKes(ARakamlar, AAdet) {
    if (AAdet >= ARakamlar.length) return { r: ARakamlar, artti: false };
    var yukari = ARakamlar.charCodeAt(AAdet) >= 53; /* '5' */
    var r = ARakamlar.slice(0, AAdet).split("");
    if (yukari) {
      for (var i = r.length - 1; i >= 0; i--) {
        if (r[i] !== "9") { r[i] = String.fromCharCode(r[i].charCodeAt(0) + 1); return { r: r.join(""), artti: false }; }
        r[i] = "0";
      }
      return { r: "1" + r.join(""), artti: true };
    }
    return { r: r.join(""), artti: false };
  }

  /* AX'i ABasamak ondalıkla yazar, pencerenin kuralıyla: büyüklük önce 18
     anlamlı basamağa, sonra en çok ASinir anlamlı basamağa (boyutlarda 17,
     öbür sayılarda 15), sonra istenen ondalığa yuvarlanır; her adımda
     yarımlar sıfırdan uzağa. Böylece 0,15 tek ondalıkla 0,2 olur. */
  function OndalikMetni(AX, ABasamak, AAyirac, ASinir) {
    var basamak = Math.max(0, Math.min(40, ABasamak | 0));
    var ayirac = AAyirac === undefined || AAyirac === null ? Tarvelo.ondalikAyirac : AAyirac;
    var sinir = ASinir || 15;
    var x = Number(AX);
    if (!isFinite(x)) x = 0;
    var eksi = x < 0;
    var m = Math.abs(x);
    var hepsi = "";
    if (m !== 0) {
      var s = m.toExponential(17); /* d.ddddddddddddddddde±X */
      var e = s.indexOf("e");
      var us = parseInt(s.slice(e + 1), 10);
      var rakamlar = s.charAt(0) + s.slice(2, e);
      var k = RakamKes(rakamlar, sinir);
      rakamlar = k.r;
      if (k.artti) { rakamlar = rakamlar.slice(0, -1); us++; }
      var adet = us + 1 + basamak;
      var son; /* son tutulan rakamın on kuvveti */
      if (adet >= rakamlar.length) {
        son = us + 1 - rakamlar.length;
      } else if (adet >= 0) {
        rakamlar = RakamKes(rakamlar, adet).r;
        son = -basamak;
      } else {
        rakamlar = "";
        son = -basamak;
      }
      hepsi = rakamlar;
      for (var z = son + basamak; z > 0; z--) hepsi += "0";
      hepsi = hepsi.replace(/^0+/, "");
    }
    var sifir = hepsi === "";
    while (hepsi.length < basamak + 1) hepsi = "0" + hepsi;
    if (basamak > 0) hepsi = hepsi.slice(0, hepsi.length - basamak) + ayirac + hepsi.slice(hepsi.length - basamak);
    return (eksi && !sifir ? "-" : "") + hepsi;
  }

  function BoyutMetni(ABayt) {
    var sayi = Number(ABayt);
    if (!isFinite(sayi) || sayi < 0) sayi = 0;
    var x = sayi;
    var i = 0;
    while (x >= 1024 && i < 4) { x /= 1024; i++; }
    if (i === 0) return Math.floor(sayi) + " B";
    return OndalikMetni(x, x >= 100 ? 0 : 1, null, 17) + " " + BIRIMLER[i];
  }

  /* en yakın tam sayı, yarımlar çift komşuya */
  function CifteYuvarla(AX) {
    var t = Math.floor(AX);
    var fark = AX - t;
    if (fark > 0.5) return t + 1;
    if (fark < 0.5) return t;
    return t % 2 === 0 ? t : t + 1;
  }

  function HizMetni(ABaytSn) {
    var x = Number(ABaytSn);
    if (!(x >= 1)) return "0 B/sn";
    if (!isFinite(x)) x = Number.MAX_VALUE;
    return BoyutMetni(CifteYuvarla(x)) + "/sn";
  }

  function SureMetni(AMs) {
    var s = Math.floor(Math.max(0, Number(AMs) || 0) / 1000);
    if (s < 86400)
      return Math.floor(s / 3600) + " sa " + Math.floor((s % 3600) / 60) + " dk " + (s % 60) + " sn";
    return Math.floor(s / 86400) + " gün " + Math.floor((s % 86400) / 3600) + " sa " +
      Math.floor((s % 3600) / 60) + " dk";
  }

  function YuzdeMetni(AX) { return "%" + OndalikMetni(AX, 0); }

  function BagHiziMetni(ABit) {
    var b = Math.max(0, Number(ABit) || 0);
    if (b < 1e9) return OndalikMetni(b / 1e6, 0) + " Mbit/sn";
    return OndalikMetni(b / 1e9, 0) + " Gbit/sn";
  }

  function BellekKullanimi(ABellek) {
    var toplam = Math.max(0, Number(ABellek && ABellek.toplam) || 0);
    var bos = Math.max(0, Number(ABellek && ABellek.bos) || 0);
    var dolu = Math.max(0, toplam - bos);
    return { dolu: dolu, toplam: toplam, yuzde: toplam > 0 ? dolu * 100 / toplam : 0 };
  }

  /* "Dolu %" df'in hesabıyla: dolu = toplam − tüm boş bloklar (toplam_bos,
     bos'un altına inmez), pay = dolu × 100 / (dolu + kullanıcıya boş); yönetici
     payı dolu sayılır. Toplam 0 ya da payda 0 ise null. */
  function DoluYuzdesi(AKayit) {
    var toplam = Math.max(0, Number(AKayit && AKayit.toplam) || 0);
    var bos = Math.max(0, Number(AKayit && AKayit.bos) || 0);
    var tumBos = Math.min(Math.max(Number(AKayit && AKayit.toplam_bos) || 0, bos), toplam);
    var dolu = toplam - tumBos;
    if (toplam <= 0 || dolu + bos <= 0) return null;
    return dolu * 100 / (dolu + bos);
  }

  /* işlemci kutularının sütun sayısı: tavan(kök(n × 2,5)), 1..n içinde */
  function IzgaraSutunu(AN) {
    var n = AN | 0;
    if (n <= 0) return 1;
    return Math.min(n, Math.max(1, Math.ceil(Math.sqrt(n * 2.5))));
  }

  /* ---------- 120 örneklik geçmiş ---------- */

  function TGecmis(AKapasite) {
    this.FKapasite = AKapasite || ORNEK_SAYISI;
    this.FDeger = [];
  }
  /* null: o anda örnek yok (program kapalı, makine uykuda); boşluk çizilir */
  TGecmis.prototype.Ekle = function (ADeger) {
    var x = Number(ADeger);
    this.FDeger.push(ADeger === null ? null : isFinite(x) ? x : 0);
    if (this.FDeger.length > this.FKapasite) this.FDeger.shift();
  };
  TGecmis.prototype.Al = function (AIndeks) { return this.FDeger[AIndeks]; };
  TGecmis.prototype.Sayi = function () { return this.FDeger.length; };
  TGecmis.prototype.EnBuyuk = function () {
    var m = 0;
    for (var i = 0; i < this.FDeger.length; i++) if (this.FDeger[i] > m) m = this.FDeger[i];
    return m;
  };
  TGecmis.prototype.Temizle = function () { this.FDeger = []; };

  /* ---------- belirteç ---------- */

  /* tarvelo.ini [http] belirtec ayarlıysa /api/ istekleri
     "Authorization: Bearer ..." taşımalıdır. Pano belirteci sayfa adresinin
     parçasından alır: http://makine:5610/#belirtec=... (parça tarayıcıdan
     hiç çıkmaz, sunucu günlüğüne düşmez). Okunur okunmaz adresten silinir,
     geçmişte ve yer imlerinde kalmaz; yenilemeler için yalnızca bu sekmenin
     oturum deposunda durur. Tarvelo.Izle({ belirtec: ... }) ile de verilir. */
  var BELIRTEC_ANAHTARI = "tarvelo.belirtec";
  function AdrestenBelirtec() {
    if (typeof location === "undefined") return "";
    var eslesme = /^#(?:.*&)?belirtec=([^&]*)/.exec(location.hash || "");
    var belirtec = "";
    if (eslesme) {
      try { belirtec = decodeURIComponent(eslesme[1]); } catch (e) { belirtec = eslesme[1]; }
      try { sessionStorage.setItem(BELIRTEC_ANAHTARI, belirtec); } catch (e) { /* depo yoksa bu sayfa için */ }
      try { history.replaceState(history.state, "", location.pathname + location.search); } catch (e) { /* yoksay */ }
      return belirtec;
    }
    try { belirtec = sessionStorage.getItem(BELIRTEC_ANAHTARI) || ""; } catch (e) { belirtec = ""; }
    return belirtec;
  }
  var adresBelirteci = AdrestenBelirtec();

  /* ---------- uç noktayı okuyan izleyici ---------- */

  function BelgeGecerliMi(ABelge) {
    return !!ABelge && typeof ABelge === "object" && ABelge.surum === 1 &&
      !!ABelge.islemci && Array.isArray(ABelge.islemci.cekirdekler) && !!ABelge.bellek &&
      !!ABelge.ag && !!ABelge.gc;
  }

  /* Tek istek, saniyede bir: bir istek bitmeden yenisi gönderilmez, yavaş
     istek AZamanAsimi sonunda kesilir. Başarısız istek ya da uzun süre
     değişmeyen belge (pencere donmuşsa uç nokta eski belgeyi verir)
     verinin eskidiğini bildirir; yeni bir örnek gelince durum düzelir. */
  function TIzleyici(ASecenek) {
    var s = ASecenek || {};
    var taban = (s.adres !== undefined ? s.adres : kok).replace(/\/+$/, "");
    this.FAdres = taban + "/api/durum";
    this.FGecmisAdres = taban + "/api/gecmis";
    this.FSureclerAdres = taban + "/api/surecler";
    this.FGecmisCalisma = null;
    this.FBelirtec = s.belirtec !== undefined ? String(s.belirtec) : adresBelirteci;
    this.FAralik = Math.max(100, s.aralik_ms || 1000);
    this.FZamanAsimi = Math.max(100, s.zaman_asimi_ms || 3000);
    this.FVeri = s.veri || null;
    this.FDurumDegisti = s.durum || null;
    this.FCalisiyor = false;
    this.FIstekte = false;
    this.FSayac = 0;
    this.FKimlik = null;
    this.FSonYeni = 0;
    this.FOrnekAraligi = 1000;
    this.FYenileniyor = false;
    this.yenilemeSayisi = 0;
    this.son = null;
    this.bayat = true;
    this.neden = "bekleniyor";
    this.sonYeniZaman = 0;
    this.gecmis = {
      cpu: new TGecmis(), bellek: new TGecmis(), gelen: new TGecmis(), giden: new TGecmis(),
      gcOku: new TGecmis(), gcYaz: new TGecmis(), islemci: []
    };
  }

  TIzleyici.prototype.Baslat = function () {
    if (this.FCalisiyor) return this;
    this.FCalisiyor = true;
    var self = this;
    /* önce iki dakikalık geçmiş, sonra saniyede bir /api/durum */
    this.GecmisYukle().then(function () { self.Tur(); });
    return this;
  };

  /* Program tuttuğu 120 örneği /api/gecmis ile bir kerede verir: sayfa
     açılır açılmaz grafikler doludur. Gelmezse (eski sürüm, hata) grafikler
     örnek örnek dolar; hata hiçbir zaman dışarı taşmaz. */
  TIzleyici.prototype.GecmisYukle = function () {
    var self = this;
    return this.BelgeGetir(this.FGecmisAdres).then(function (ABelge) { self.GecmisDoldur(ABelge); });
  };

  /* Bir JSON belgesi ya da gelmezse null; hata dışarı taşmaz. */
  TIzleyici.prototype.BelgeGetir = function (AAdres) {
    var self = this;
    if (typeof fetch !== "function") return Promise.resolve(null);
    var kesici = typeof AbortController === "function" ? new AbortController() : null;
    var asim = setTimeout(function () { if (kesici) kesici.abort(); }, self.FZamanAsimi);
    return fetch(AAdres, self.IstekSecenekleri(kesici))
      .then(function (AYanit) { return AYanit.ok ? AYanit.json() : null; })
      .then(null, function () { return null; })
      .then(function (B) { clearTimeout(asim); return B; });
  };

  /* Saklanan geçmişin son ASure saniyesi, en çok ANokta noktada; aralığı
     bilmeyen program (yalnız 120 örnek veren) ya da hata: null. */
  TIzleyici.prototype.AralikGetir = function (ASure, ANokta) {
    var adres = this.FGecmisAdres + "?sure=" + ASure + "&nokta=" + ANokta;
    return this.BelgeGetir(adres).then(function (B) {
      return B && typeof B === "object" && B.surum === 1 && B.sure === ASure && Array.isArray(B.zaman) &&
        B.islemci && B.bellek && B.ag && B.gc ? B : null;
    });
  };

  /* Program yeniden başladı (calisma_ms geri gitti) ya da son örnekten bu
     yana üç dönemden çok geçti: aradaki süre boşluk olarak eklenir, ardından
     programın kendi geçmişi; yeni örnekler doğru zaman ölçeğinde durur. */
  TIzleyici.prototype.YenidenYukle = function (AGecenDonem) {
    var self = this;
    self.FYenileniyor = true;
    return this.BelgeGetir(this.FGecmisAdres).then(function (B) {
      var gecerli = self.GecmisGecerli(B);
      var k = gecerli && Array.isArray(B.islemci.yuk) ? B.islemci.yuk.length : 0;
      var bosluk = Math.max(1, Math.min(ORNEK_SAYISI, AGecenDonem - k));
      var g = self.gecmis;
      [g.cpu, g.bellek, g.gelen, g.giden, g.gcOku, g.gcYaz].concat(g.islemci).forEach(function (H) {
        for (var i = 0; i < bosluk; i++) H.Ekle(null);
      });
      if (gecerli) self.GecmisDoldur(B, true);
      else if (self.son) self.OrnekEkle(self.son);
      self.FYenileniyor = false;
      self.yenilemeSayisi++;
      if (self.FVeri && self.son) self.FVeri(self.son, self);
    });
  };

  TIzleyici.prototype.GecmisGecerli = function (B) {
    return !!B && typeof B === "object" && B.surum === 1 && !!B.islemci && !!B.bellek && !!B.ag && !!B.gc;
  };

  /* AEkle: halkalar boşaltılmadan geçmişin ardına eklenir */
  TIzleyici.prototype.GecmisDoldur = function (ABelge, AEkle) {
    var B = ABelge;
    if (!this.GecmisGecerli(B)) return;
    var dizi = function (AX) { return Array.isArray(AX) ? AX : []; };
    var doldur = function (AHedef, ADizi) {
      if (!AEkle) AHedef.Temizle();
      var d = dizi(ADizi);
      for (var i = Math.max(0, d.length - AHedef.FKapasite); i < d.length; i++) AHedef.Ekle(d[i]);
    };
    var g = this.gecmis;
    doldur(g.cpu, B.islemci.yuk);
    doldur(g.bellek, B.bellek.yuzde);
    doldur(g.gelen, B.ag.gelen);
    doldur(g.giden, B.ag.giden);
    doldur(g.gcOku, B.gc.okuma);
    doldur(g.gcYaz, B.gc.yazma);
    var cekirdekler = dizi(B.islemci.cekirdekler);
    if (!AEkle || g.islemci.length !== cekirdekler.length) g.islemci = cekirdekler.map(function () { return new TGecmis(); });
    cekirdekler.forEach(function (ADizi, AI) { doldur(g.islemci[AI], ADizi); });
    /* geçmişin en yeni örneği: aynı örneğin /api/durum belgesi yeniden eklenmez */
    this.FGecmisCalisma = B.calisma_ms;
  };

  /* Bütün süreçler (/api/surecler, program yalnız istenince kurar): belge
     ya da gelmezse null; hata dışarı taşmaz. */
  TIzleyici.prototype.SurecleriGetir = function () {
    return this.BelgeGetir(this.FSureclerAdres).then(function (B) {
      return B && B.surum === 1 && Array.isArray(B.surecler) ? B : null;
    });
  };

  /* her veri isteği: önbelleksiz, çerezsiz, belirteç varsa onunla */
  TIzleyici.prototype.IstekSecenekleri = function (AKesici) {
    var istek = { cache: "no-store", credentials: "omit", signal: AKesici ? AKesici.signal : undefined };
    if (this.FBelirtec) istek.headers = { Authorization: "Bearer " + this.FBelirtec };
    return istek;
  };

  TIzleyici.prototype.Durdur = function () {
    this.FCalisiyor = false;
    clearTimeout(this.FSayac);
  };

  TIzleyici.prototype.Tur = function () {
    var self = this;
    if (!self.FCalisiyor || self.FIstekte) return;
    self.FIstekte = true;
    var baslangic = Date.now();
    var kesici = typeof AbortController === "function" ? new AbortController() : null;
    var asim = setTimeout(function () { if (kesici) kesici.abort(); }, self.FZamanAsimi);
    fetch(self.FAdres, self.IstekSecenekleri(kesici))
      .then(function (AYanit) {
        if (AYanit.status === 401) throw { neden: "belirteç gerekli" };
        if (!AYanit.ok) throw { neden: "HTTP " + AYanit.status };
        return AYanit.json().then(function (ABelge) {
          if (!BelgeGecerliMi(ABelge)) throw { neden: "geçersiz belge" };
          return ABelge;
        }, function (AHata) {
          if (AHata && AHata.name === "AbortError") throw AHata;
          throw { neden: "geçersiz belge" };
        });
      })
      .then(function (ABelge) {
        self.BelgeIsle(ABelge);
      }, function (AHata) {
        self.DurumYaz(true, AHata && AHata.neden ? AHata.neden :
          AHata && AHata.name === "AbortError" ? "zaman aşımı" : "bağlantı yok");
      })
      .then(null, function (AHata) {
        /* çağıranın geri çağırımındaki bir hata döngüyü durdurmasın */
        setTimeout(function () { throw AHata; }, 0);
      })
      .then(function () {
        clearTimeout(asim);
        self.FIstekte = false;
        if (!self.FCalisiyor) return;
        var gecen = Date.now() - baslangic;
        self.FSayac = setTimeout(function () { self.Tur(); }, Math.max(0, self.FAralik - gecen));
      });
  };

  TIzleyici.prototype.BelgeIsle = function (ABelge) {
    var kimlik = String(ABelge.calisma_ms) + "|" + String(ABelge.zaman);
    var simdi = Date.now();
    if (kimlik !== this.FKimlik) {
      var fark = this.son ? ABelge.calisma_ms - this.son.calisma_ms : 0;
      var kopuk = !!this.son && !this.FYenileniyor && (fark < 0 || fark > 3 * this.FOrnekAraligi);
      var gecen = fark < 0 ? simdi - this.sonYeniZaman : fark;
      if (this.son && fark > 0 && !kopuk) this.FOrnekAraligi = Math.min(10000, Math.max(250, fark));
      this.FKimlik = kimlik;
      this.FSonYeni = simdi;
      this.sonYeniZaman = simdi;
      if (kopuk) this.YenidenYukle(Math.round(gecen / this.FOrnekAraligi));
      else if (ABelge.calisma_ms !== this.FGecmisCalisma && !this.FYenileniyor) this.OrnekEkle(ABelge);
      this.FGecmisCalisma = null;
      this.son = ABelge;
      this.DurumYaz(false, "");
      if (this.FVeri) this.FVeri(ABelge, this);
      return;
    }
    /* aynı örnek yeniden geldi: pencere örnek almayı bıraktıysa eskidir */
    if (simdi - this.FSonYeni > Math.max(5000, 3 * this.FOrnekAraligi))
      this.DurumYaz(true, "yeni örnek yok");
  };

  TIzleyici.prototype.OrnekEkle = function (ABelge) {
    var g = this.gecmis;
    var cekirdek = ABelge.islemci.cekirdekler;
    if (g.islemci.length !== cekirdek.length) {
      g.islemci = [];
      for (var i = 0; i < cekirdek.length; i++) g.islemci.push(new TGecmis());
    }
    for (var k = 0; k < cekirdek.length; k++) g.islemci[k].Ekle(cekirdek[k]);
    g.cpu.Ekle(ABelge.islemci.yuk);
    g.bellek.Ekle(BellekKullanimi(ABelge.bellek).yuzde);
    g.gelen.Ekle(ABelge.ag.gelen);
    g.giden.Ekle(ABelge.ag.giden);
    g.gcOku.Ekle(ABelge.gc.okuma);
    g.gcYaz.Ekle(ABelge.gc.yazma);
  };

  TIzleyici.prototype.DurumYaz = function (ABayat, ANeden) {
    var degisti = ABayat !== this.bayat || ANeden !== this.neden;
    this.bayat = ABayat;
    this.neden = ANeden;
    if (degisti && this.FDurumDegisti) this.FDurumDegisti(ABayat, this);
  };

  function Izle(ASecenek) { return new TIzleyici(ASecenek).Baslat(); }

  /* ---------- renkler ve grafik ---------- */

  var RENK = {
    yuzey: [255, 255, 255], baslik: [31, 31, 31], kucukBaslik: [112, 112, 112], izgara: [230, 230, 230],
    cpu: [200, 16, 46], bellek: [107, 79, 187], gelen: [0, 120, 212], giden: [232, 145, 45],
    gcOku: [19, 148, 136], gcYaz: [173, 77, 160]
  };
  var KOYU = { yuzey: [30, 31, 34], baslik: [232, 232, 232], kucukBaslik: [160, 160, 160], izgara: [58, 60, 64] };
  var ISLEMCI_RENKLERI = [[200, 16, 46], [0, 120, 212], [19, 148, 136], [232, 145, 45],
    [107, 79, 187], [173, 77, 160], [58, 138, 48], [74, 91, 107]];

  function KoyuMu() {
    return typeof matchMedia === "function" && matchMedia("(prefers-color-scheme: dark)").matches;
  }

  function Tema() {
    var koyu = KoyuMu();
    return {
      koyu: koyu,
      yuzey: koyu ? KOYU.yuzey : RENK.yuzey,
      baslik: koyu ? KOYU.baslik : RENK.baslik,
      kucukBaslik: koyu ? KOYU.kucukBaslik : RENK.kucukBaslik,
      izgara: koyu ? KOYU.izgara : RENK.izgara
    };
  }

  function RenkKaristir(AA, AB, AP) {
    var p = Math.max(0, Math.min(100, AP | 0));
    return [0, 1, 2].map(function (k) { return Math.floor((AA[k] * (100 - p) + AB[k] * p) / 100); });
  }

  function Parlaklik(ARenk) {
    var k = ARenk.map(function (D) {
      var c = D / 255;
      return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * k[0] + 0.7152 * k[1] + 0.0722 * k[2];
  }

  /* Dizinin rengini metin için, zeminde en az 4,5:1 karşıtlığa kadar metin
     rengine doğru karıştırır (turuncu değer metni beyazda okunur kalsın). */
  function OkunurRenk(ARenk, ATema) {
    var hedef = ATema.koyu ? [255, 255, 255] : [0, 0, 0];
    for (var p = 0; p <= 100; p += 5) {
      var r = RenkKaristir(ARenk, hedef, p);
      if (Karsitlik(r, ATema.yuzey) >= 4.5) return r;
    }
    return hedef;
  }

  function Karsitlik(AA, AB) {
    var a = Parlaklik(AA), b = Parlaklik(AB);
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  }

  /* Dizinin çizgisi: zeminde en az 3:1 karşıtlığa kadar metin rengine doğru
     karıştırılır (beyazda "giden" turuncusu, koyuda işlemci kırmızısı
     seçilir kalsın); alan dolgusu dizinin kendi renginden gelir. */
  function CizgiRengi(ARenk, ATema) {
    var hedef = ATema.koyu ? [255, 255, 255] : [0, 0, 0];
    for (var p = 0; p <= 100; p += 5) {
      var r = RenkKaristir(ARenk, hedef, p);
      if (Karsitlik(r, ATema.yuzey) >= 3) return r;
    }
    return hedef;
  }

  function Css(ARenk) { return "rgb(" + ARenk[0] + "," + ARenk[1] + "," + ARenk[2] + ")"; }

  /* Kanvası CSS boyutu × devicePixelRatio aygıt pikseline getirir. Çizim
     aygıt pikseliyle yapılır: çerçeve ve ızgara çizgileri tam piksellere
     oturur (kalınlık yuvarlanmış oran kadar), kesirli oranlarda da keskin. */
  function KanvasHazirla(AKanvas) {
    var oran = (typeof devicePixelRatio === "number" && devicePixelRatio > 0) ? devicePixelRatio : 1;
    var w = Math.max(0, Math.round(AKanvas.clientWidth * oran));
    var h = Math.max(0, Math.round(AKanvas.clientHeight * oran));
    if (AKanvas.width !== w) AKanvas.width = w;
    if (AKanvas.height !== h) AKanvas.height = h;
    var c = AKanvas.getContext("2d");
    if (!c) return null;
    c.setTransform(1, 0, 0, 1, 0, 0);
    return { c: c, w: w, h: h, oran: oran, k: Math.max(1, Math.round(oran)) };
  }

  /* Noktaları boşluklarda (null) bölünmüş parçalar olarak verir: her parça
     [[x, y], ...]; tek noktalık parça bir piksellik çizgidir. */
  function Parcalar(AN, AX, AY) {
    var sonuc = [], parca = [];
    for (var i = 0; i < AN; i++) {
      var y = AY(i);
      if (y === null) { if (parca.length) sonuc.push(parca); parca = []; continue; }
      parca.push([AX(i), y]);
    }
    if (parca.length) sonuc.push(parca);
    return sonuc;
  }

  function Yol(AC, ANoktalar) {
    AC.moveTo(ANoktalar[0][0], ANoktalar[0][1]);
    for (var i = 1; i < ANoktalar.length; i++) AC.lineTo(ANoktalar[i][0], ANoktalar[i][1]);
    if (ANoktalar.length === 1) AC.lineTo(ANoktalar[0][0] + 1, ANoktalar[0][1]);
  }

  function Cizgi(AC, ANoktalar, ARenk, AOran) {
    AC.beginPath();
    Yol(AC, ANoktalar);
    AC.strokeStyle = Css(ARenk);
    AC.lineWidth = 1.25 * AOran;
    AC.lineJoin = "round";
    AC.stroke();
  }

  /* Bir seriyi çizim alanına koyar: en yeni örnek sağ kenarda, her eski
     örnek (genişlik − 1) / 119 piksel solda; 0 alt çizgide, ölçek değeri
     üst çizginin hemen altında; boş örnekte çizgi kesilir. AK: bir pikselin
     aygıt pikseli karşılığı. */
  function SeriCiz(AC, AW, AH, AK, AOran, AGecmis, AOlcek, ARenk, ADolgu, ATema) {
    var n = AGecmis.Sayi();
    if (n < 2) return;
    var olcek = AOlcek > 0 ? AOlcek : 1;
    var x = function (i) { return AW - ((n - 1 - i) * (AW - AK)) / (ORNEK_SAYISI - 1); };
    var y = function (i) {
      var v = AGecmis.Al(i);
      return v === null ? null : AH - AK / 2 - Math.max(0, Math.min(1, v / olcek)) * (AH - 2 * AK);
    };
    var parcalar = Parcalar(n, x, y);
    parcalar.forEach(function (P) {
      if (!ADolgu || P.length < 2) return;
      AC.beginPath();
      Yol(AC, P);
      AC.lineTo(P[P.length - 1][0], AH - AK);
      AC.lineTo(P[0][0], AH - AK);
      AC.closePath();
      AC.fillStyle = Css(RenkKaristir(ARenk, ATema.yuzey, 80));
      AC.fill();
    });
    parcalar.forEach(function (P) { Cizgi(AC, P, CizgiRengi(ARenk, ATema), AOran); });
  }

  /* Saklanan geçmişten bir aralığın serisi: en az–en çok bandı ve ortalama
     çizgisi, boşluklarda (null) kesik. Nokta i, n noktalık aralıkta
     (n − 1 − i) × (genişlik − 1) / (n − 1) piksel solda. İkinci seri (çizgi
     yalnız) bandını kenar çizgileriyle gösterir. */
  function AralikCiz(AC, AW, AH, AK, AOran, ASeri, AOlcek, ARenk, ADolgu, ATema) {
    var ort = (ASeri && ASeri.ort) || [], az = (ASeri && ASeri.en_az) || [], cok = (ASeri && ASeri.en_cok) || [];
    var n = ort.length;
    if (!n) return;
    var olcek = AOlcek > 0 ? AOlcek : 1;
    var x = function (i) { return AW - ((n - 1 - i) * (AW - AK)) / Math.max(1, n - 1); };
    var yy = function (ADizi) {
      return function (i) {
        var v = ADizi[i];
        if (v === null || v === undefined || ort[i] === null || !isFinite(Number(v))) return null;
        return AH - AK / 2 - Math.max(0, Math.min(1, Number(v) / olcek)) * (AH - 2 * AK);
      };
    };
    var ust = Parcalar(n, x, yy(cok)), alt = Parcalar(n, x, yy(az)), orta = Parcalar(n, x, yy(ort));
    for (var p = 0; p < ust.length && p < alt.length; p++) {
      if (ADolgu) {
        AC.beginPath();
        Yol(AC, ust[p].concat(alt[p].slice().reverse()));
        AC.closePath();
        AC.fillStyle = Css(RenkKaristir(ARenk, ATema.yuzey, 80));
        AC.fill();
      } else {
        var kenar = RenkKaristir(CizgiRengi(ARenk, ATema), ATema.yuzey, 60);
        Cizgi(AC, ust[p], kenar, AOran / 1.25);
        Cizgi(AC, alt[p], kenar, AOran / 1.25);
      }
    }
    orta.forEach(function (P) { Cizgi(AC, P, CizgiRengi(ARenk, ATema), AOran); });
  }

  /* ---------- zaman ekseni ---------- */

  var ZAMAN_ADIMLARI = [30e3, 60e3, 120e3, 300e3, 600e3, 900e3, 1800e3, 3600e3, 10800e3, 21600e3, 43200e3,
    86400e3, 432000e3, 864000e3];

  function IkiHane(AX) { return (AX < 10 ? "0" : "") + AX; }
  function SaatMetni(AMs, ASaniyeli) {
    var d = new Date(AMs);
    return IkiHane(d.getHours()) + ":" + IkiHane(d.getMinutes()) + (ASaniyeli ? ":" + IkiHane(d.getSeconds()) : "");
  }
  function GunMetni(AMs) {
    var d = new Date(AMs);
    return IkiHane(d.getDate()) + "." + IkiHane(d.getMonth() + 1);
  }

  /* Zaman ölçeği { son, adim, sayi }: sayi yuva adim ms arayla, sonuncusu
     son anında sağ kenarda. İşaretler, en çok 8 tane bırakan en ince
     adımın yerel tam katlarında: { x (aygıt pikseli), metin }. */
  function ZamanIsaretleri(AOlcek, AW, AK) {
    var sol = AOlcek.son - AOlcek.adim * Math.max(0, AOlcek.sayi - 1);
    var adim = ZAMAN_ADIMLARI[ZAMAN_ADIMLARI.length - 1];
    for (var a = 0; a < ZAMAN_ADIMLARI.length; a++)
      if ((AOlcek.son - sol) / ZAMAN_ADIMLARI[a] <= 8) { adim = ZAMAN_ADIMLARI[a]; break; }
    var fark = -new Date(sol).getTimezoneOffset() * 60000;
    var isaretler = [];
    for (var t = Math.ceil((sol + fark) / adim) * adim - fark, s = 0; t <= AOlcek.son && s < 64; t += adim, s++) {
      var x = AW - ((AOlcek.son - t) * (AW - AK)) / (AOlcek.adim * Math.max(1, AOlcek.sayi - 1));
      if (x < 0 || x >= AW - AK) continue;
      isaretler.push({ x: x, metin: adim >= 86400e3 ? GunMetni(t) : SaatMetni(t, adim < 60e3) });
    }
    return isaretler;
  }

  /* Bir grafik kanvasını baştan çizer.
     ASecenek: { seriler: [{ gecmis | aralik, renk, dolgu }], olcek, buyuk,
     zaman: { son, adim, sayi } (zaman ekseni), olcekYazisi, bos (metin) } */
  function GrafikCiz(AKanvas, ASecenek) {
    var k = KanvasHazirla(AKanvas);
    if (!k) return;
    var c = k.c, w = k.w, h = k.h, p = k.k;
    var tema = Tema();
    c.clearRect(0, 0, w, h);
    c.fillStyle = Css(tema.yuzey);
    c.fillRect(0, 0, w, h);
    if (h < 8 * p || w < 2 * p) return;
    var seriler = ASecenek.seriler || [];
    var isaretler = ASecenek.buyuk && ASecenek.zaman && !ASecenek.bos ? ZamanIsaretleri(ASecenek.zaman, w, p) : [];
    if (ASecenek.buyuk) {
      c.fillStyle = Css(tema.izgara);
      for (var j = 1; j <= 3; j++) c.fillRect(0, Math.floor((h * j) / 4 / p) * p, w, p);
      isaretler.forEach(function (I) { c.fillRect(Math.floor(I.x / p) * p, 0, p, h); });
    }
    for (var i = 0; i < seriler.length; i++) {
      var S = seriler[i];
      if (S.aralik) AralikCiz(c, w, h, p, k.oran, S.aralik, ASecenek.olcek, S.renk, !!S.dolgu, tema);
      else SeriCiz(c, w, h, p, k.oran, S.gecmis, ASecenek.olcek, S.renk, !!S.dolgu, tema);
    }
    var ana = seriler.length ? seriler[0].renk : tema.kucukBaslik;
    c.fillStyle = Css(RenkKaristir(ana, tema.yuzey, 45));
    c.fillRect(0, 0, w, p);
    c.fillRect(0, h - p, w, p);
    c.fillRect(0, 0, p, h);
    c.fillRect(w - p, 0, p, h);
    /* küçük gri yazılar: sol üstte ölçek, altta zaman, ortada "geçmiş yok" */
    var boy = Math.round(11 * k.oran);
    c.font = boy + 'px "Segoe UI", "Noto Sans", Tahoma, Arial, sans-serif';
    c.fillStyle = Css(tema.kucukBaslik);
    c.textBaseline = "top";
    var ustBos = 2 * p;
    if (ASecenek.olcekYazisi && h >= boy + 4 * p) {
      c.textAlign = "left";
      c.fillText(ASecenek.olcekYazisi, 3 * p, 2 * p);
      ustBos += boy;
    }
    if (h - 3 * p - boy >= ustBos + boy) {
      c.textAlign = "center";
      isaretler.forEach(function (I) {
        var g = c.measureText(I.metin).width;
        if (I.x - g / 2 >= 2 * p && I.x + g / 2 <= w - 2 * p) c.fillText(I.metin, I.x, h - 3 * p - boy);
      });
    }
    if (ASecenek.bos) {
      c.textAlign = "center";
      c.textBaseline = "middle";
      c.fillText(ASecenek.bos, w / 2, h / 2);
    }
  }

  /* ---------- sayfa yardımcıları ---------- */

  function Ogel(AEtiket, ASinif, AMetin) {
    var e = document.createElement(AEtiket);
    if (ASinif) e.className = ASinif;
    if (AMetin !== undefined) e.textContent = AMetin;
    return e;
  }

  function Id(AAd) { return document.getElementById(AAd); }

  function MetinYaz(AOgel, AMetin) {
    if (AOgel && AOgel.textContent !== AMetin) AOgel.textContent = AMetin;
  }

  /* Bir panel: başlık, renkli değer metni ve role="img" kanvas. */
  /* AIkinciRenk: iki serili grafik; değer metninin iki parçası birer
     açıklamadır, her biri kendi çizgisinin renginde bir örnekle */
  function TPanel(AKap, ABaslik, ABuyuk, ARenk, AIkinciRenk) {
    this.FBaslik = ABaslik;
    this.FRenk = ARenk;
    this.FIkinciRenk = AIkinciRenk || null;
    this.FParcalar = null;
    this.ogel = Ogel("figure", "panel " + (ABuyuk ? "buyuk" : "kucuk"));
    var ust = Ogel("figcaption", "panel-ust");
    this.FAd = Ogel("span", "panel-ad", ABaslik);
    this.FDeger = Ogel("span", "panel-deger");
    this.FKoyu = null;
    ust.appendChild(this.FAd);
    ust.appendChild(this.FDeger);
    this.kanvas = Ogel("canvas");
    this.kanvas.setAttribute("role", "img");
    this.kanvas.setAttribute("aria-label", ABaslik);
    this.ogel.appendChild(ust);
    this.ogel.appendChild(this.kanvas);
    AKap.appendChild(this.ogel);
  }
  TPanel.prototype.Yaz = function (ADeger, AAciklama) {
    var parca = this.FIkinciRenk ? String(ADeger).split(AYIRAC) : [];
    if (parca.length === 2) {
      if (!this.FParcalar) {
        this.FDeger.textContent = "";
        this.FParcalar = [Ogel("span", "ornek"), Ogel("span", "aciklama"), Ogel("span", "ayirac", AYIRAC),
          Ogel("span", "ornek"), Ogel("span", "aciklama")];
        for (var i = 0; i < this.FParcalar.length; i++) this.FDeger.appendChild(this.FParcalar[i]);
        this.FKoyu = null;
      }
      MetinYaz(this.FParcalar[1], parca[0]);
      MetinYaz(this.FParcalar[4], parca[1]);
    } else {
      this.FParcalar = null;
      MetinYaz(this.FDeger, ADeger);
    }
    this.RenkYaz();
    this.KesikleriYaz();
    var etiket = this.FBaslik + ": " + (AAciklama || ADeger);
    if (this.kanvas.getAttribute("aria-label") !== etiket) this.kanvas.setAttribute("aria-label", etiket);
  };

  TPanel.prototype.KesikleriYaz = function () {
    KesikIpucuYaz(this.FAd);
    KesikIpucuYaz(this.FDeger);
  };

  TPanel.prototype.RenkYaz = function () {
    var tema = Tema();
    if (this.FKoyu === tema.koyu) return;
    this.FKoyu = tema.koyu;
    this.FDeger.style.color = Css(OkunurRenk(this.FRenk, tema));
    if (this.FParcalar) {
      this.FParcalar[0].style.backgroundColor = Css(CizgiRengi(this.FRenk, tema));
      this.FParcalar[2].style.color = Css(tema.kucukBaslik);
      this.FParcalar[3].style.backgroundColor = Css(CizgiRengi(this.FIkinciRenk, tema));
      this.FParcalar[4].style.color = Css(OkunurRenk(this.FIkinciRenk, tema));
    }
  };

  function SonAciklama(AGecmis, ABicim) {
    var n = AGecmis.Sayi();
    if (!n) return "";
    var enb = AGecmis.EnBuyuk();
    return ", son " + n + " örnekte en yüksek " + ABicim(enb);
  }

  /* Tablonun gövdesini satırlarla yeniler; hücreler yalnız metin alır.
     Başlığı "ek" sınıflı sütunlar dar ekranda gizlenir: değerleri satır
     başlığının data-ayrinti özniteliğinde, başlıklarıyla birlikte durur ve
     CSS onu adın altında gösterir. */
  function TabloYaz(AGovde, ASatirlar, ASagdakiler) {
    var ust = AGovde.parentNode && AGovde.parentNode.tHead ? AGovde.parentNode.tHead.rows[0].cells : [];
    var ekler = [];
    for (var u = 0; u < ust.length; u++) if (ust[u].classList.contains("ek")) ekler.push(u);
    while (AGovde.rows.length > ASatirlar.length) AGovde.deleteRow(-1);
    for (var i = 0; i < ASatirlar.length; i++) {
      var satir = i < AGovde.rows.length ? AGovde.rows[i] : AGovde.insertRow(-1);
      var hucreler = ASatirlar[i];
      while (satir.cells.length > hucreler.length) satir.deleteCell(-1);
      for (var j = 0; j < hucreler.length; j++) {
        var hucre = satir.cells[j];
        if (!hucre) {
          hucre = document.createElement(j === 0 ? "th" : "td");
          if (j === 0) hucre.setAttribute("scope", "row");
          if (ASagdakiler && ASagdakiler.indexOf(j) >= 0) hucre.className = "sag";
          if (ekler.indexOf(j) >= 0) hucre.classList.add("ek");
          satir.appendChild(hucre);
        }
        /* bir işlev hücreyi kendisi yazar (ağacın ad hücresi) */
        if (typeof hucreler[j] === "function") hucreler[j](hucre);
        else MetinYaz(hucre, String(hucreler[j]));
      }
      if (ekler.length && satir.cells[0]) {
        var ayrinti = ekler.filter(function (E) { return E < hucreler.length && String(hucreler[E]) !== ""; })
          .map(function (E) { return ust[E].textContent + " " + hucreler[E]; }).join(AYIRAC);
        if (satir.cells[0].getAttribute("data-ayrinti") !== ayrinti) satir.cells[0].setAttribute("data-ayrinti", ayrinti);
      }
    }
  }

  /* Kutusuna sığmayan (üç noktayla kesilen) metin tam hâlini title olarak
     gösterir; sığınca title kalkar. */
  function KesikIpucuYaz(AOgel) {
    if (AOgel.scrollWidth > AOgel.clientWidth) { if (AOgel.title !== AOgel.textContent) AOgel.title = AOgel.textContent; }
    else if (AOgel.hasAttribute("title")) AOgel.removeAttribute("title");
  }

  function KesikBasliklariYaz(AGovde) {
    var hucreler = AGovde.querySelectorAll("th");
    for (var i = 0; i < hucreler.length; i++) KesikIpucuYaz(hucreler[i]);
  }

  /* ---------- süreç tablosu: sıralama ve süzgeç (pencereyle aynı kurallar) ---------- */

  /* Pencerenin süzgeç katlaması: küçük harf, Türkçe ve düz kural birlikte
     (I, ı, İ, i hepsi i), Türkçe harfler düz Latin harflerine (ç ğ ö ş ü →
     c g o s u): "isik", "ışık" ve "IŞIK" hepsi "IŞIK"ı bulur. */
  var KATLAMA = { "ı": "i", "ç": "c", "ğ": "g", "ö": "o", "ş": "s", "ü": "u" };
  function SuzgecKatla(AMetin) {
    return String(AMetin).replace(/[Iİ]/g, "i").toLowerCase().replace(/[ıçğöşü]/g, function (H) { return KATLAMA[H]; });
  }
  /* kutu metni: baştaki ve sondaki 32 ve altı kodlu karakterler atılır */
  function SuzgecMetni(AKutu) {
    return SuzgecKatla(String(AKutu).replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, ""));
  }
  /* boş süzgeç her süreci geçirir; yoksa ad süzgeci içerir ya da PID tam eşittir */
  function SuzgectenGecer(ASurec, ASuzgec) {
    if (!ASuzgec) return true;
    return SuzgecKatla(ASurec.ad).indexOf(ASuzgec) >= 0 || String(ASurec.pid) === ASuzgec;
  }

  var adSiralayici = typeof Intl !== "undefined" && Intl.Collator ?
    new Intl.Collator("tr", { sensitivity: "accent" }) : null;
  /* sütunlar: 0 ad, 1 PID, 2 işlemci, 3 bellek, 4 iş parçacığı, 5 disk
     okuma + yazma (değeri olmayan her hızın altında), 6 kullanıcı; eşitler
     PID'e göre, azalan sırada hepsi ters */
  var METIN_SUTUNLARI = [0, 6];
  function GcToplami(AS) { return AS.gc_okuma == null ? -1 : (Number(AS.gc_okuma) || 0) + (Number(AS.gc_yazma) || 0); }
  function SurecKarsilastir(AL, AR, ASutun, AAzalan) {
    var anahtar = ["ad", "pid", "cpu", "bellek", "ip", "gc", "kullanici"][ASutun] || "cpu";
    var l = AL[anahtar], r = AR[anahtar], k;
    if (ASutun === 5) { l = GcToplami(AL); r = GcToplami(AR); }
    if (ASutun === 6) { l = l == null ? "" : l; r = r == null ? "" : r; }
    if (METIN_SUTUNLARI.indexOf(ASutun) >= 0) {
      k = adSiralayici ? adSiralayici.compare(String(l), String(r)) : String(l).toLowerCase() < String(r).toLowerCase() ? -1 : 1;
      k = k < 0 ? -1 : k > 0 ? 1 : 0;
    } else {
      l = Number(l) || 0; r = Number(r) || 0;
      k = l < r ? -1 : l > r ? 1 : 0;
    }
    if (k === 0) k = AL.pid < AR.pid ? -1 : AL.pid > AR.pid ? 1 : 0;
    return AAzalan ? -k : k;
  }

  /* Aynı sütuna ikinci tıklama yönü çevirir; yeni sütun adda artan, sayılarda azalan başlar. */
  function TSurecTablosu(ATablo, ASuzgec, ACiz) {
    var self = this;
    this.FTablo = ATablo;
    this.FSuzgec = ASuzgec;
    this.FCiz = ACiz;
    this.sutun = 2;
    this.azalan = true;
    var basliklar = ATablo.tHead.rows[0].cells;
    for (var i = 0; i < basliklar.length; i++) {
      (function (ASutun, AHucre) {
        var dugme = Ogel("button", "sirala", AHucre.textContent);
        dugme.type = "button";
        AHucre.textContent = "";
        AHucre.appendChild(dugme);
        dugme.addEventListener("click", function () { self.SutunTikla(ASutun); });
      })(i, basliklar[i]);
    }
    if (ASuzgec) ASuzgec.addEventListener("input", function () { self.FCiz(); });
    this.GostergeYaz();
  }
  TSurecTablosu.prototype.SutunTikla = function (ASutun) {
    if (ASutun === this.sutun) this.azalan = !this.azalan;
    else { this.sutun = ASutun; this.azalan = METIN_SUTUNLARI.indexOf(ASutun) < 0; }
    this.GostergeYaz();
    this.FCiz();
  };
  TSurecTablosu.prototype.GostergeYaz = function () {
    var basliklar = this.FTablo.tHead.rows[0].cells;
    for (var i = 0; i < basliklar.length; i++) {
      if (i === this.sutun) basliklar[i].setAttribute("aria-sort", this.azalan ? "descending" : "ascending");
      else basliklar[i].removeAttribute("aria-sort");
    }
  };
  TSurecTablosu.prototype.SuzgecMetni = function () {
    return this.FSuzgec ? SuzgecMetni(this.FSuzgec.value) : "";
  };
  /* belgedeki süreçlerden gösterilecekler: süzülmüş, sıralı */
  TSurecTablosu.prototype.Satirlar = function (ASurecler) {
    var suzgec = this.SuzgecMetni();
    var sutun = this.sutun, azalan = this.azalan;
    return (ASurecler || []).filter(function (S) { return SuzgectenGecer(S, suzgec); })
      .sort(function (L, R) { return SurecKarsilastir(L, R, sutun, azalan); });
  };
  /* ağacın satırları: her süreç sıralı, süzgeçten geçenler ataları ile */
  TSurecTablosu.prototype.AgacSatirlari = function (ASurecler, AKapali) {
    var sutun = this.sutun, azalan = this.azalan;
    var sirali = (ASurecler || []).slice().sort(function (L, R) { return SurecKarsilastir(L, R, sutun, azalan); });
    return SurecAgaci(sirali, this.SuzgecMetni(), AKapali);
  };

  /* ---------- süreç ağacı (pencereyle aynı kurallar) ---------- */

  /* ASurecler sıralıdır; kardeşler ve kökler bu sırayı izler. Bir sürecin
     üstü ust_pid'in sürecidir; ust_pid kendisiyse, yoksa ya da listede
     olmayan bir PID'se süreç köktür. Pencere, yeniden kullanılmış bir üst
     PID'i oluşturma zamanından tanır (üst, alttan sonra oluşmuşsa üst
     değildir); belge oluşturma zamanı taşımadığından burada üst yalnızca
     ust_pid'dir. Üstler bir döngü kurarsa (yarış içinde okunmuş bir tablo:
     a'nın üstü b, b'ninki a) döngü en küçük PID'de kesilir: her süreç bir
     kez görünür. Süzgeçle (ASuzgec, SuzgecMetni'nden) geçen süreçler bütün
     ataları ile görünür. AKapali'daki (Set) PID'lerin altları gizlidir;
     AKapali'dan listede olmayan PID'ler silinir. Döner: sırayla
     { surec, derinlik, altVar, acik }. */
  function SurecAgaci(ASurecler, ASuzgec, AKapali) {
    var S = ASurecler || [], n = S.length, i, j;
    var sira = new Map();
    for (i = 0; i < n; i++) sira.set(Number(S[i].pid), i);
    var ust = new Array(n);
    for (i = 0; i < n; i++) {
      var u = S[i].ust_pid === null || S[i].ust_pid === undefined ? undefined : sira.get(Number(S[i].ust_pid));
      ust[i] = u === undefined || u === i ? -1 : u;
    }
    /* döngüleri kes: her zincir bir kez izlenir, yoldakilerden birine
       yeniden varmak döngüdür */
    var durum = new Uint8Array(n); /* 0 bakılmadı, 1 yolda, 2 bitti */
    for (var bas = 0; bas < n; bas++) {
      var yol = [];
      for (i = bas; i >= 0 && durum[i] === 0; i = ust[i]) { durum[i] = 1; yol.push(i); }
      if (i >= 0 && durum[i] === 1) {
        var enKucuk = i;
        for (j = ust[i]; j !== i; j = ust[j]) if (Number(S[j].pid) < Number(S[enKucuk].pid)) enKucuk = j;
        ust[enKucuk] = -1;
      }
      for (j = 0; j < yol.length; j++) durum[yol[j]] = 2;
    }
    var gorunur = new Array(n).fill(!ASuzgec);
    if (ASuzgec)
      for (i = 0; i < n; i++)
        if (!gorunur[i] && SuzgectenGecer(S[i], ASuzgec))
          for (j = i; j >= 0 && !gorunur[j]; j = ust[j]) gorunur[j] = true;
    var altlar = [], kokler = [];
    for (i = 0; i < n; i++) altlar.push([]);
    for (i = 0; i < n; i++) if (gorunur[i]) (ust[i] < 0 ? kokler : altlar[ust[i]]).push(i);
    if (AKapali) AKapali.forEach(function (P) { if (!sira.has(P)) AKapali.delete(P); });
    var satirlar = [], yigin = [];
    for (i = kokler.length - 1; i >= 0; i--) yigin.push([kokler[i], 0]);
    while (yigin.length) {
      var adim = yigin.pop(), k = adim[0];
      var altVar = altlar[k].length > 0, acik = altVar && !(AKapali && AKapali.has(Number(S[k].pid)));
      satirlar.push({ surec: S[k], derinlik: adim[1], altVar: altVar, acik: acik });
      if (acik) for (j = altlar[k].length - 1; j >= 0; j--) yigin.push([altlar[k][j], adim[1] + 1]);
    }
    return satirlar;
  }

  /* Ağaçtaki ad hücresi: derinliği kadar girinti (--derinlik), altı olan
     satırda daraltma/genişletme düğmesi (aria-expanded), yoksa aynı
     genişlikte boşluk, sonra ad. ASatir yoksa düz hücre. */
  function AdHucresiYaz(AHucre, AAd, ASatir) {
    if (!ASatir) {
      if (AHucre.classList.contains("agacta")) {
        AHucre.classList.remove("agacta");
        AHucre.style.removeProperty("--derinlik");
        AHucre.textContent = "";
      }
      MetinYaz(AHucre, AAd);
      return;
    }
    if (!AHucre.classList.contains("agacta")) {
      AHucre.textContent = "";
      AHucre.classList.add("agacta");
      AHucre.appendChild(Ogel("span", "agac-bosluk"));
      AHucre.appendChild(Ogel("span", "agac-ad"));
    }
    var derinlik = String(ASatir.derinlik);
    if (AHucre.style.getPropertyValue("--derinlik") !== derinlik) AHucre.style.setProperty("--derinlik", derinlik);
    var isaret = AHucre.firstChild;
    if (ASatir.altVar !== (isaret.tagName === "BUTTON")) {
      var yeni = ASatir.altVar ? Ogel("button", "agac-dugme") : Ogel("span", "agac-bosluk");
      if (ASatir.altVar) { yeni.type = "button"; yeni.setAttribute("aria-label", "Alt süreçler"); }
      AHucre.replaceChild(yeni, isaret);
      isaret = yeni;
    }
    if (ASatir.altVar) {
      isaret.setAttribute("aria-expanded", ASatir.acik ? "true" : "false");
      isaret.setAttribute("data-pid", String(ASatir.surec.pid));
    }
    MetinYaz(AHucre.lastChild, AAd);
  }

  /* Son örneğin saati, belgenin kendi zamanından (programın saati): başlık
     ve uyarı aynı anı gösterir, tarayıcının saati ne olursa olsun. */
  function OrnekSaati(AIzleyici) {
    var m = AIzleyici.son && /(\d\d:\d\d:\d\d)/.exec(String(AIzleyici.son.zaman));
    return m ? m[1] : "";
  }

  function BayatMetni(AIzleyici) {
    var metin = AIzleyici.neden === "yeni örnek yok" ? "Veri eski: Tarvelo yeni örnek almıyor" :
      "Veri eski: Tarvelo uç noktasına ulaşılamıyor (" + AIzleyici.neden + ")";
    if (OrnekSaati(AIzleyici)) metin += AYIRAC + "son örnek " + OrnekSaati(AIzleyici);
    return metin + AYIRAC + "yeniden deneniyor…";
  }

  function DurumGoster(AOgel, AIzleyici) {
    var bayat = AIzleyici.bayat;
    document.documentElement.setAttribute("data-durum", bayat ? "bayat" : "canli");
    AOgel.classList.toggle("bos", !bayat);
    MetinYaz(AOgel, bayat ? BayatMetni(AIzleyici) : "");
  }

  /* ---------- pano (index.html) ---------- */

  function PanoKur() {
    var ust = Id("grafik-ust");
    var alt = Id("grafik-alt");
    var band = Id("islemciler");
    var durum = Id("durum");
    var paneller = {
      cpu: new TPanel(ust, "İşlemci (tümü)", true, RENK.cpu),
      bellek: new TPanel(ust, "Bellek", true, RENK.bellek),
      ag: new TPanel(alt, "Ağ (tüm bağdaştırıcılar)", true, RENK.gelen, RENK.giden),
      gc: new TPanel(alt, "Disk ve dosya G/Ç", true, RENK.gcOku, RENK.gcYaz)
    };
    var islemciPanelleri = [];
    var izleyici;
    var sonBelge = null;
    var suzgecKutusu = Id("surec-suzgec");
    var surecTablosu = new TSurecTablosu(Id("surecler"), suzgecKutusu, SurecleriYaz);
    /* "Ağaç": açıkken tablo bütün süreçleri ağaç olarak gösterir;
       daraltılanlar PID ile tutulur */
    var agacKutusu = Id("surec-agac");
    var kapaliPidler = new Set();
    /* Süzgeç ya da ağaç açıkken belgenin 50 süreci yetmez: bütün süreçler
       /api/surecler'den gelir, her yeni örnekte yeniden; ikisi de kapanınca
       belgenin 50'sine dönülür. Bir istek bitmeden yenisi gönderilmez.
       Gelmezse belgenin süreçleri gösterilir. */
    var tumSurecler = null, tumIstekte = false, tumYeniden = false;
    function AgacAcik() { return !!agacKutusu && agacKutusu.checked; }
    function SuzgecAcik() { return !!SuzgecMetni(suzgecKutusu.value); }
    function TumuGerekli() { return AgacAcik() || SuzgecAcik(); }
    function TumSurecleriGetir() {
      if (!izleyici || !TumuGerekli()) { tumSurecler = null; return; }
      if (tumIstekte) { tumYeniden = true; return; }
      tumIstekte = true;
      izleyici.SurecleriGetir().then(function (B) {
        tumIstekte = false;
        if (!TumuGerekli()) tumSurecler = null;
        else if (B) tumSurecler = B.surecler;
        SurecleriYaz();
        if (tumYeniden) { tumYeniden = false; TumSurecleriGetir(); }
      });
    }
    suzgecKutusu.addEventListener("input", TumSurecleriGetir);

    function GcMetni(AS) {
      return AS.gc_okuma == null ? "—" : HizMetni((Number(AS.gc_okuma) || 0) + (Number(AS.gc_yazma) || 0));
    }
    function SurecleriYaz() {
      if (!sonBelge) return;
      var kaynak = tumSurecler && TumuGerekli() ? tumSurecler : sonBelge.surecler;
      var agac = AgacAcik() ? surecTablosu.AgacSatirlari(kaynak, kapaliPidler) : null;
      var surecler = agac ? agac.map(function (A) { return A.surec; }) : surecTablosu.Satirlar(kaynak);
      var satirlar = surecler.map(function (S, I) {
        var A = agac ? agac[I] : null;
        return [function (AHucre) { AdHucresiYaz(AHucre, String(S.ad), A); }, S.pid, OndalikMetni(S.cpu, 1),
          BoyutMetni(S.bellek), S.ip, GcMetni(S), S.kullanici == null ? "—" : String(S.kullanici)];
      });
      var govde = Id("surecler").tBodies[0];
      TabloYaz(govde, satirlar, [1, 2, 3, 4, 5]);
      /* disk hücresinin ipucu okumayı ve yazmayı ayırır */
      for (var i = 0; i < surecler.length; i++) {
        var S = surecler[i], hucre = govde.rows[i].cells[5];
        var ipucu = S.gc_okuma == null ? "" : "Okuma: " + HizMetni(Number(S.gc_okuma) || 0) + "\nYazma: " +
          HizMetni(Number(S.gc_yazma) || 0);
        if (!ipucu) hucre.removeAttribute("title");
        else if (hucre.title !== ipucu) hucre.title = ipucu;
      }
      KesikBasliklariYaz(govde);
      SurecOzetiYaz();
    }

    function SurecOzetiYaz() {
      var D = sonBelge;
      var sayim = D.surec_sayisi + " süreç" + AYIRAC + D.is_parcacigi_sayisi + " iş parçacığı";
      var kapsam = tumSurecler && TumuGerekli() ? "Tüm süreçler" : "En yoğun " + (D.surecler || []).length + " süreç";
      MetinYaz(Id("surec-ozet"), kapsam + AYIRAC + sayim);
    }

    if (agacKutusu) {
      agacKutusu.addEventListener("change", function () {
        TumSurecleriGetir();
        SurecleriYaz();
      });
      Id("surecler").tBodies[0].addEventListener("click", function (AOlay) {
        var dugme = AOlay.target && AOlay.target.closest ? AOlay.target.closest("button.agac-dugme") : null;
        if (!dugme) return;
        var pid = Number(dugme.getAttribute("data-pid"));
        if (kapaliPidler.has(pid)) kapaliPidler.delete(pid);
        else kapaliPidler.add(pid);
        SurecleriYaz();
        /* odak, yeniden yazılan satırda aynı sürecin düğmesinde kalır */
        var ayni = Id("surecler").tBodies[0].querySelector('button.agac-dugme[data-pid="' + pid + '"]');
        if (ayni) ayni.focus();
      });
    }

    function IslemcileriKur(AN) {
      if (islemciPanelleri.length === AN) return;
      while (band.firstChild) band.removeChild(band.firstChild);
      islemciPanelleri = [];
      for (var i = 0; i < AN; i++) {
        islemciPanelleri.push(new TPanel(band, "İşlemci " + i, false, ISLEMCI_RENKLERI[i % 8]));
        OkumaIzle(islemciPanelleri[i]);
      }
      band.hidden = AN === 0;
      SutunlariYaz();
    }

    /* Pencerenin sütun kuralı; dar ekranda kutular 90 pikselin altına inmesin. */
    function SutunlariYaz() {
      var n = islemciPanelleri.length;
      if (!n) return;
      var sigan = Math.max(1, Math.floor((band.clientWidth + 16) / (90 + 16)));
      var deger = "repeat(" + Math.min(IzgaraSutunu(n), sigan) + ", minmax(0, 1fr))";
      if (band.style.gridTemplateColumns !== deger) band.style.gridTemplateColumns = deger;
    }

    /* "Genel"in aralığı: 120 sn programın kendi 120 örneği, ötesi saklanan
       geçmişten (/api/gecmis?sure=S&nokta=N). Aralığı bilmeyen programda
       uzun aralıklar "geçmiş yok" der. */
    var aralik = 120, aralikVeri = null, aralikIstekte = false, aralikZamani = 0, aralikYenileme = -1;
    var aralikKap = Id("aralik");
    var dugmeler = aralikKap ? Array.prototype.slice.call(aralikKap.querySelectorAll("button[data-sure]")) : [];
    dugmeler.forEach(function (D) {
      D.addEventListener("click", function () {
        aralik = Number(D.getAttribute("data-sure"));
        dugmeler.forEach(function (E) { E.setAttribute("aria-pressed", String(E === D)); });
        aralikVeri = null;
        AralikYenile(true);
        Ciz();
      });
    });
    function AralikYenile(AHemen) {
      if (!izleyici || aralik <= 120) return;
      var simdi = Date.now();
      if (izleyici.yenilemeSayisi !== aralikYenileme) AHemen = true;
      if (aralikIstekte || (!AHemen && simdi - aralikZamani < Math.max(5000, (aralikVeri && aralikVeri.adim_ms) || 0))) return;
      aralikIstekte = true;
      aralikZamani = simdi;
      aralikYenileme = izleyici.yenilemeSayisi;
      var istenen = aralik;
      var nokta = Math.max(2, Math.min(2000, Math.round(paneller.cpu.kanvas.clientWidth || 600)));
      izleyici.AralikGetir(istenen, nokta).then(function (B) {
        aralikIstekte = false;
        if (istenen !== aralik) return AralikYenile(true);
        aralikVeri = B || { bos: true };
        Ciz();
      });
    }
    function EnCok(ASeriler) {
      var m = 0;
      ASeriler.forEach(function (S) { (S && S.en_cok || []).forEach(function (V) { if (V > m) m = V; }); });
      return m;
    }
    /* Bir panelin çizdikleri ve imleç okuması: seriler { ad, gecmis | aralik },
       değer biçimi, süreç listesi ("islemci", "disk") */
    function PanelCiz(APanel, ABuyuk, AOlcek, ASeriler, ABicim, ASurec, AOlcekYazisi) {
      var V = aralik > 120 ? aralikVeri : null;
      var n = V && !V.bos ? V.zaman.length : 0;
      var bos = aralik > 120 && (!V || V.bos || !V.zaman.some(function (Z) { return Z !== null; })) ? "geçmiş yok" : "";
      var zaman = aralik > 120 ? (n ? { son: V.bas_ms + (n - 1) * V.adim_ms, adim: V.adim_ms, sayi: n } : null)
        : { son: izleyici.sonYeniZaman || Date.now(), adim: izleyici.FOrnekAraligi, sayi: ORNEK_SAYISI };
      APanel.okuma = { seriler: ASeriler, bicim: ABicim, surec: ASurec, zaman: zaman, veri: V, bos: !!bos };
      GrafikCiz(APanel.kanvas, {
        buyuk: ABuyuk, olcek: AOlcek, zaman: zaman, bos: bos, olcekYazisi: AOlcekYazisi,
        seriler: bos ? [{ gecmis: new TGecmis(), renk: ASeriler[0].renk }] : ASeriler.map(function (S, I) {
          return V ? { aralik: S.aralik, renk: S.renk, dolgu: I === 0 } : { gecmis: S.gecmis, renk: S.renk, dolgu: I === 0 };
        })
      });
    }

    function Ciz() {
      if (!izleyici) return;
      var g = izleyici.gecmis;
      var V = aralik > 120 && aralikVeri && !aralikVeri.bos ? aralikVeri : null;
      Object.keys(paneller).forEach(function (A) { paneller[A].RenkYaz(); paneller[A].KesikleriYaz(); });
      SutunlariYaz();
      var yuzde = function (AX) { return YuzdeMetni(AX); };
      PanelCiz(paneller.cpu, true, 100, [{ gecmis: g.cpu, aralik: V && V.islemci.yuk, renk: RENK.cpu }], yuzde, "islemci");
      PanelCiz(paneller.bellek, true, 100, [{ gecmis: g.bellek, aralik: V && V.bellek.yuzde, renk: RENK.bellek }], yuzde);
      var agOlcek = V ? Math.max(EnCok([V.ag.gelen, V.ag.giden]), 1024) : Math.max(g.gelen.EnBuyuk(), g.giden.EnBuyuk(), 1024);
      PanelCiz(paneller.ag, true, agOlcek, [{ ad: "gelen", gecmis: g.gelen, aralik: V && V.ag.gelen, renk: RENK.gelen },
        { ad: "giden", gecmis: g.giden, aralik: V && V.ag.giden, renk: RENK.giden }], HizMetni, null, HizMetni(agOlcek));
      var gcOlcek = V ? Math.max(EnCok([V.gc.okuma, V.gc.yazma]), 65536) : Math.max(g.gcOku.EnBuyuk(), g.gcYaz.EnBuyuk(), 65536);
      PanelCiz(paneller.gc, true, gcOlcek, [{ ad: "okuma", gecmis: g.gcOku, aralik: V && V.gc.okuma, renk: RENK.gcOku },
        { ad: "yazma", gecmis: g.gcYaz, aralik: V && V.gc.yazma, renk: RENK.gcYaz }], HizMetni, "disk", HizMetni(gcOlcek));
      for (var i = 0; i < islemciPanelleri.length && i < g.islemci.length; i++) {
        islemciPanelleri[i].RenkYaz();
        islemciPanelleri[i].KesikleriYaz();
        PanelCiz(islemciPanelleri[i], false, 100, [{ gecmis: g.islemci[i], renk: ISLEMCI_RENKLERI[i % 8],
          aralik: V && (V.islemci.cekirdekler || [])[i] }], yuzde);
      }
      OkumaYenile();
    }

    /* İmlecin altındaki noktanın okuması: zamanı, değerleri, uzun aralıkta o
       dakikanın en yoğun beş süreci. */
    var okuma = Id("okuma"), imlec = null;
    function OkumaMetni(APanel, AX) {
      var O = APanel.okuma;
      if (!O || O.bos || !O.zaman) return "";
      var K = APanel.kanvas, w = K.clientWidth;
      if (w < 2 || AX < 0 || AX > w) return "";
      var sayi = O.zaman.sayi, slot = sayi - 1 - Math.round(((w - AX) * (sayi - 1)) / (w - 1));
      slot = Math.max(0, Math.min(sayi - 1, slot));
      var an = O.zaman.son - (sayi - 1 - slot) * O.zaman.adim;
      var satirlar = [];
      var ad = function (S) { return S.ad ? S.ad + " " : ""; };
      if (!O.veri) {
        var n = O.seriler[0].gecmis.Sayi(), i = slot - (sayi - n);
        if (i < 0 || O.seriler[0].gecmis.Al(i) === null) return "";
        satirlar.push(SaatMetni(an, true));
        satirlar.push(O.seriler.map(function (S) {
          var v = S.gecmis.Al(S.gecmis.Sayi() - sayi + slot);
          return ad(S) + (v === null || v === undefined ? "—" : O.bicim(v));
        }).join(AYIRAC));
        return satirlar.join("\n");
      }
      var V = O.veri;
      an = V.zaman[slot] !== null && V.zaman[slot] !== undefined ? V.zaman[slot] : an;
      satirlar.push((aralik >= 2592000 ? GunMetni(an) + " " : "") + SaatMetni(an, false));
      if (V.zaman[slot] === null || !O.seriler[0].aralik || O.seriler[0].aralik.ort[slot] === null) {
        satirlar.push("veri yok");
        return satirlar.join("\n");
      }
      O.seriler.forEach(function (S) {
        var A = S.aralik;
        if (A) satirlar.push(ad(S) + O.bicim(A.ort[slot]) + "  (" + O.bicim(A.en_az[slot]) + " – " + O.bicim(A.en_cok[slot]) + ")");
      });
      if (O.surec) {
        var dakika = null, surecler = Array.isArray(V.surecler) ? V.surecler : [];
        for (var d = 0; d < surecler.length && !dakika; d++)
          if (surecler[d].zaman <= an && an - surecler[d].zaman < 60000) dakika = surecler[d];
        for (var e = 0; e < surecler.length && !dakika; e++)
          if (surecler[e].zaman >= an && surecler[e].zaman < an + V.adim_ms) dakika = surecler[e];
        var liste = dakika ? (O.surec === "disk" ? dakika.disk : dakika.islemci) || [] : [];
        if (liste.length) {
          satirlar.push("En yoğun süreçler (" + SaatMetni(dakika.zaman, false) + ")");
          liste.slice(0, 5).forEach(function (P) {
            satirlar.push("PID " + P.pid + "  " + String(P.ad) + "  " +
              (O.surec === "disk" ? HizMetni(Number(P.pay) || 0) : "%" + OndalikMetni(Number(P.pay) || 0, 1)));
          });
        }
      }
      return satirlar.join("\n");
    }
    function OkumaYenile() {
      if (!okuma) return;
      var metin = imlec ? OkumaMetni(imlec.panel, imlec.x) : "";
      MetinYaz(okuma, metin);
      okuma.hidden = !metin;
      if (metin) {
        okuma.style.left = Math.min(imlec.sayfaX + 12, document.documentElement.clientWidth - okuma.offsetWidth - 4) + "px";
        okuma.style.top = (imlec.sayfaY + 12) + "px";
      }
    }
    function OkumaIzle(APanel) {
      APanel.kanvas.addEventListener("mousemove", function (AOlay) {
        var K = APanel.kanvas.getBoundingClientRect();
        imlec = { panel: APanel, x: AOlay.clientX - K.left, sayfaX: AOlay.pageX, sayfaY: AOlay.pageY };
        OkumaYenile();
      });
      APanel.kanvas.addEventListener("mouseleave", function () { imlec = null; OkumaYenile(); });
    }
    Object.keys(paneller).forEach(function (A) { OkumaIzle(paneller[A]); });

    function Yaz(D) {
      var ad = String(D.bilgisayar), isletim = String(D.isletim);
      MetinYaz(Id("baslik"), ad + AYIRAC + isletim);
      MetinYaz(Id("altbaslik"), String(D.islemci.ad) + AYIRAC + D.islemci.sayi + " mantıksal işlemci" +
        AYIRAC + "açık kalma " + SureMetni(D.calisma_ms));
      var baslik = "Tarvelo" + AYIRAC + ad;
      if (document.title !== baslik) document.title = baslik;

      var bel = BellekKullanimi(D.bellek);
      var g = izleyici.gecmis;
      var yuzde = function (AX) { return YuzdeMetni(AX); };
      paneller.cpu.Yaz(YuzdeMetni(D.islemci.yuk), YuzdeMetni(D.islemci.yuk) + SonAciklama(g.cpu, yuzde));
      paneller.bellek.Yaz(BoyutMetni(bel.dolu) + " / " + BoyutMetni(bel.toplam) + "  (" + YuzdeMetni(bel.yuzde) + ")");
      paneller.ag.Yaz("gelen " + HizMetni(D.ag.gelen) + AYIRAC + "giden " + HizMetni(D.ag.giden));
      paneller.gc.Yaz("okuma " + HizMetni(D.gc.okuma) + AYIRAC + "yazma " + HizMetni(D.gc.yazma));
      IslemcileriKur(D.islemci.cekirdekler.length);
      for (var i = 0; i < islemciPanelleri.length; i++)
        islemciPanelleri[i].Yaz(YuzdeMetni(D.islemci.cekirdekler[i]));

      MetinYaz(Id("cubuk-islemci"), "İşlemci " + YuzdeMetni(D.islemci.yuk) + AYIRAC + "Bellek " +
        BoyutMetni(bel.dolu) + " / " + BoyutMetni(bel.toplam));
      var sayim = D.surec_sayisi + " süreç" + AYIRAC + D.is_parcacigi_sayisi + " iş parçacığı";
      MetinYaz(Id("cubuk-surec"), sayim);
      MetinYaz(Id("zaman"), "Son örnek: " + String(D.zaman).replace("T", " "));

      sonBelge = D;
      SurecleriYaz();
      TumSurecleriGetir();

      var aglar = (D.ag.bagdastiricilar || []).map(function (A) {
        return [String(A.ad), A.bagli ? "Bağlı" : "Bağlı değil", BagHiziMetni(A.hiz), String(A.ip),
          HizMetni(A.gelen), HizMetni(A.giden)];
      });
      TabloYaz(Id("aglar").tBodies[0], aglar, [2, 4, 5]);
      KesikBasliklariYaz(Id("aglar").tBodies[0]);

      var diskler = (D.diskler || []).map(function (K) {
        var dolu = DoluYuzdesi(K);
        return [String(K.kok), String(K.etiket), String(K.fs), BoyutMetni(Number(K.toplam) || 0),
          BoyutMetni(Number(K.bos) || 0), dolu === null ? "" : OndalikMetni(dolu, 0)];
      });
      TabloYaz(Id("diskler").tBodies[0], diskler, [3, 4, 5]);
      KesikBasliklariYaz(Id("diskler").tBodies[0]);
      Ciz();
      AralikYenile(false);
    }

    MetinYaz(Id("cubuk-http"), "HTTP: " + (kok || location.origin) + "/");
    izleyici = Izle({
      veri: Yaz,
      durum: function () { DurumGoster(durum, izleyici); }
    });
    DurumGoster(durum, izleyici);
    PanelleriIzle(Ciz);
    Tarvelo.izleyici = izleyici;
    /* seçili aralık ve son gelen aralık belgesi (sınamalar okur) */
    Tarvelo.pano = { aralik: function () { return aralik; }, veri: function () { return aralikVeri; } };
  }

  /* Boyut ya da renk düzeni değişince kanvaslar yeniden çizilir. */
  function PanelleriIzle(ACiz) {
    var bekleyen = false;
    function Istek() {
      if (bekleyen) return;
      bekleyen = true;
      requestAnimationFrame(function () { bekleyen = false; ACiz(); });
    }
    if (typeof ResizeObserver === "function") new ResizeObserver(Istek).observe(document.body);
    else addEventListener("resize", Istek);
    if (typeof matchMedia === "function") {
      var m = matchMedia("(prefers-color-scheme: dark)");
      if (m.addEventListener) m.addEventListener("change", Istek);
    }
    if (typeof matchMedia === "function") {
      /* devicePixelRatio değişince (yakınlaştırma, başka ekran) yeniden çiz */
      var izleOran = function () {
        var o = matchMedia("(resolution: " + (devicePixelRatio || 1) + "dppx)");
        var bir = function () { o.removeEventListener("change", bir); Istek(); izleOran(); };
        if (o.addEventListener) o.addEventListener("change", bir);
      };
      izleOran();
    }
  }

  /* ---------- gömülü panel (gomulu.html) ---------- */

  function GomuluKur() {
    var kap = Id("gostergeler");
    var durum = Id("durum");
    var paneller = {
      cpu: new TPanel(kap, "İşlemci", true, RENK.cpu),
      bellek: new TPanel(kap, "Bellek", true, RENK.bellek),
      ag: new TPanel(kap, "Ağ", true, RENK.gelen)
    };
    var izleyici;
    function Ciz() {
      if (!izleyici) return;
      var g = izleyici.gecmis;
      Object.keys(paneller).forEach(function (A) { paneller[A].RenkYaz(); });
      GrafikCiz(paneller.cpu.kanvas, { olcek: 100, seriler: [{ gecmis: g.cpu, renk: RENK.cpu, dolgu: true }] });
      GrafikCiz(paneller.bellek.kanvas, { olcek: 100, seriler: [{ gecmis: g.bellek, renk: RENK.bellek, dolgu: true }] });
      GrafikCiz(paneller.ag.kanvas, {
        olcek: Math.max(g.gelen.EnBuyuk(), g.giden.EnBuyuk(), 1024),
        seriler: [{ gecmis: g.gelen, renk: RENK.gelen, dolgu: true }, { gecmis: g.giden, renk: RENK.giden }]
      });
    }
    function Yaz(D) {
      var bel = BellekKullanimi(D.bellek);
      MetinYaz(Id("baslik"), String(D.bilgisayar) || "Tarvelo");
      paneller.cpu.Yaz(YuzdeMetni(D.islemci.yuk));
      paneller.bellek.Yaz(BoyutMetni(bel.dolu) + " / " + BoyutMetni(bel.toplam) + "  (" + YuzdeMetni(bel.yuzde) + ")");
      paneller.ag.Yaz("↓ " + HizMetni(D.ag.gelen) + AYIRAC + "↑ " + HizMetni(D.ag.giden),
        "gelen " + HizMetni(D.ag.gelen) + AYIRAC + "giden " + HizMetni(D.ag.giden));
      Ciz();
    }
    var baglanti = Id("pano-baglanti");
    if (baglanti) baglanti.href = (kok || location.origin) + "/";
    izleyici = Izle({
      veri: Yaz,
      durum: function () {
        DurumGoster(durum, izleyici);
        if (izleyici.bayat) MetinYaz(durum, "Veri eski (" + izleyici.neden + ")" +
          (OrnekSaati(izleyici) ? AYIRAC + OrnekSaati(izleyici) : ""));
      }
    });
    DurumGoster(durum, izleyici);
    MetinYaz(durum, izleyici.bayat ? "Bağlanıyor…" : "");
    PanelleriIzle(Ciz);
    Tarvelo.izleyici = izleyici;
  }

  var Tarvelo = {
    surum: 1,
    kok: kok,
    AYIRAC: AYIRAC,
    ondalikAyirac: OndalikAyiracBul(typeof navigator !== "undefined" ? navigator.language : undefined),
    OndalikAyiracBul: OndalikAyiracBul,
    OndalikMetni: OndalikMetni,
    BoyutMetni: BoyutMetni,
    HizMetni: HizMetni,
    SureMetni: SureMetni,
    YuzdeMetni: YuzdeMetni,
    BagHiziMetni: BagHiziMetni,
    BellekKullanimi: BellekKullanimi,
    DoluYuzdesi: DoluYuzdesi,
    IzgaraSutunu: IzgaraSutunu,
    TGecmis: TGecmis,
    TIzleyici: TIzleyici,
    SuzgecKatla: SuzgecKatla,
    SuzgecMetni: SuzgecMetni,
    SuzgectenGecer: SuzgectenGecer,
    SurecAgaci: SurecAgaci,
    Izle: Izle,
    RENK: RENK,
    ISLEMCI_RENKLERI: ISLEMCI_RENKLERI,
    RenkKaristir: RenkKaristir,
    CizgiRengi: CizgiRengi,
    Tema: Tema,
    GrafikCiz: GrafikCiz,
    ZamanIsaretleri: ZamanIsaretleri,
    izleyici: null
  };
  AKok.Tarvelo = Tarvelo;
  if (typeof module === "object" && module && module.exports) module.exports = Tarvelo;

  var sayfa = betik && betik.getAttribute("data-sayfa");
  if (sayfa) {
    var kur = sayfa === "gomulu" ? GomuluKur : PanoKur;
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", kur);
    else kur();
  }
})(typeof window !== "undefined" ? window : globalThis);
