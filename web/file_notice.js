// Opened from a folder (a file:// address), browsers refuse the page's modules and its worker,
// and the page would stay blank without a word.  This plain script, which browsers do run there,
// says what to do instead; the page hides it once it shows its first view, where a browser lets
// it run all the same.
(() => {
  if (location.protocol !== 'file:') return;
  const texts = {
    de: 'Diese Seite ist aus einem Ordner geöffnet (file://), und der Browser lässt sie so nicht ' +
        'laufen. So geht es: im Ordner der Seite „python3 -m http.server 8080“ ausführen und ' +
        'http://127.0.0.1:8080/index.html öffnen, oder den Ordner auf einen Webserver legen.',
    en: 'This page was opened from a folder (file://), and the browser does not let it run that ' +
        'way. Instead, run "python3 -m http.server 8080" in the page\'s folder and open ' +
        'http://127.0.0.1:8080/index.html, or put the folder on a web server.',
  };
  // As the page chooses: lang=de|en in the address, else the first German or English language
  // of the browser's.
  const asked = new URLSearchParams(location.search).get('lang');
  let language = asked === 'de' || asked === 'en' ? asked : null;
  for (const wanted of navigator.languages ?? [navigator.language]) {
    if (language) break;
    const primary = wanted.toLowerCase().split('-')[0];
    if (primary === 'de' || primary === 'en') language = primary;
  }
  document.addEventListener('DOMContentLoaded', () => {
    const notice = document.getElementById('file-notice');
    notice.textContent = texts[language ?? 'de'];
    notice.hidden = false;
  });
})();
