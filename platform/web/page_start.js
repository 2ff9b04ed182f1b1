// The page's start, before the program's script: the WebAssembly that the
// page's preload link names is fetched and compiled while that script is
// still on its way, and handed to it once it asks (emscripten's
// instantiateWasm); the service worker is registered once the page has
// loaded, so that filling its cache does not compete with the start.

var Module = (function () {
  const link = document.querySelector('link[rel="preload"][as="fetch"][type="application/wasm"]');
  const fetched = () => fetch(link.href, {credentials: 'same-origin'});
  // Compiled as it arrives; a server that does not give the file as
  // application/wasm gets it compiled whole instead.
  const compiled = WebAssembly.compileStreaming(fetched()).catch(
      () => fetched().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  return {
    instantiateWasm(imports, receiveInstance) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then(
          (instance) => receiveInstance(instance, module)))
          .catch((error) => {
            // Without its WebAssembly the calculator cannot start: the page
            // says so instead of staying blank.
            console.error('The page cannot start its WebAssembly: ' + error);
            const note = document.createElement('p');
            note.className = 'ended';
            note.textContent = 'The calculator cannot start: its program (' + link.getAttribute('href') +
                               ') could not be loaded. Reload the page to try again.';
            (document.getElementById('page') || document.body).replaceChildren(note);
          });
      return {};
    },
  };
})();

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
}
