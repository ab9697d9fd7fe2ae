# Writes the dialog's prerendered markup (from rpc-prerender) into index.html and
# stamps the page's version, a hash over all its files, into index.html and sw.js: a
# new build gives the service worker new bytes (so browsers install it) and the page a
# version to tell an older worker's from.
#   cmake -DSOURCE=DIR -DBINARY=DIR -DPRERENDERED=DIR -DMANIFESTS=NAME,NAME... -P stamp.cmake
# MANIFESTS: the manifests of the languages (in BINARY), which the worker keeps too.
string(REPLACE "," ";" manifests "${MANIFESTS}")
set(MANIFEST_FILES "${MANIFESTS}")
set(translated_manifests "")
foreach(name IN LISTS manifests)
  list(APPEND translated_manifests ${BINARY}/${name})
endforeach()
set(hashes "")
foreach(file ${BINARY}/rpc.js ${BINARY}/rpc.wasm ${SOURCE}/index.html ${SOURCE}/page.css ${SOURCE}/boot.js
        ${SOURCE}/manifest.webmanifest ${SOURCE}/sw.js ${PRERENDERED}/dialog.html
        ${PRERENDERED}/dialog.css ${PRERENDERED}/caption.txt ${PRERENDERED}/words.json
        ${SOURCE}/words.js ${translated_manifests})
  file(SHA256 ${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
# configure_file puts each value in as it stands (the markup is not read for @...@).
file(READ ${PRERENDERED}/dialog.html DIALOG_HTML)
file(READ ${PRERENDERED}/dialog.sig DIALOG_SIGNATURE)
file(READ ${PRERENDERED}/caption.txt DIALOG_CAPTION)
configure_file(${SOURCE}/index.html ${BINARY}/index.html @ONLY)
configure_file(${SOURCE}/sw.js ${BINARY}/sw.js @ONLY)
file(READ ${PRERENDERED}/words.json DIALOG_WORDS)
configure_file(${SOURCE}/words.js ${BINARY}/words.js @ONLY)
