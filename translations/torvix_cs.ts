<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>CommandLine</name>
    <message>
        <source>Desktop map browser.</source>
        <translation>Desktopový prohlížeč map.</translation>
    </message>
    <message>
        <source>Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or MBTiles.</source>
        <translation>Mapové soubory k otevření: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP nebo MBTiles.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>delete markers and points</source>
        <translation>odstranění značek a bodů</translation>
    </message>
    <message>
        <source>delete markers</source>
        <translation>odstranění značek</translation>
    </message>
    <message>
        <source>delete points</source>
        <translation>odstranění bodů</translation>
    </message>
    <message>
        <source>add marker</source>
        <translation>přidání značky</translation>
    </message>
    <message>
        <source>draw point</source>
        <translation>nakreslení bodu</translation>
    </message>
    <message>
        <source>split track</source>
        <translation>rozdělení trasy</translation>
    </message>
    <message>
        <source>move</source>
        <translation>přesun</translation>
    </message>
    <message>
        <source>rename marker</source>
        <translation>přejmenování značky</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>vymazání obsahu vrstvy</translation>
    </message>
    <message>
        <source>delete layer</source>
        <translation>odstranění vrstvy</translation>
    </message>
    <message>
        <source>rename layer</source>
        <translation>přejmenování vrstvy</translation>
    </message>
</context>
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation>Vynecháno %1: není soubor</translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation>Vynecháno %1: velikost %2 bajtů neodpovídá žádné dlaždici</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Nelze zapsat %1: %2</translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation>Zrušeno; nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation>Vynecháno %1: není název dlaždice</translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation>Vynecháno %1: dlaždice %2 už je v seznamu</translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation>Není žádná dlaždice, ze které by šlo vytvořit mřížku.</translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation>Dlaždice pokrývají %1 x %2 stupňů: mřížka o velikosti %3 MB přesahuje povolených %4 MB; nic se nevytvoří.</translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation>Nedostatek paměti pro mřížku o velikosti %1 MB; nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Vynecháno %1: %2</translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation>3 úhlové vteřiny</translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation>1 úhlová vteřina</translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation>Načteno %1: %2</translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation>Načteno %1: %2, prázdných míst: %3</translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation>Žádnou dlaždici nešlo načíst; nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation>%1: vyplněno prázdných míst: %2</translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation>%1: žádná platná výška; výšky jsou 0</translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation>Hranice: zeměpisná šířka %1 až %2, délka %3 až %4</translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation>Velikost: %1 x %2 buněk, %3 MB</translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation>Zapsáno %1 za %2 ms</translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation>Vybráno více než %1 souborů.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>nelze otevřít</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nelze načíst</translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation>V seznamu je více než %1 dlaždic.</translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation>taková dlaždice neexistuje</translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Soubor „%1“ nelze zapsat: %2</translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation>Soubor uvádí kódování textu „%1“, které tento program neumí dekódovat; text se načte jako UTF-8.</translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation>Soubor nelze otevřít (%1).</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Soubor nelze načíst (%1).</translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation>Soubor se během načítání změnil nebo ho nešlo přečíst.</translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation>nejde o %1</translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation>Soubor není ve formátu FIT.</translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation>Soubor FIT je poškozen na bajtu %1: nic za ním se nenačte.</translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation>Kontrolní součet souboru FIT nesouhlasí: soubor může být poškozen.</translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation>Soubor GeoJSON má objekty vnořené příliš hluboko, nelze ho načíst.</translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation>Soubor GeoJSON je poškozen: %1 (na bajtu %2).</translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation>Soubor není GeoJSON: neuvádí žádný typ GeoJSON.</translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation>dokument GPX</translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation>neobsahuje žádné body, cesty ani trasy</translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation>Soubor KMZ je poškozen: %1.</translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation>Dokument KML v tomto souboru KMZ má po rozbalení více než %1 MB; nenačte se.</translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation>Soubor není čitelný archiv KMZ.</translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation>Soubor KMZ neobsahuje žádný dokument KML.</translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation>Neplatné datum.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ není platné desetinné číslo</translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation>Neplatný čas.</translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation>neobsahuje žádné věty RMC, které udávají polohu</translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation>žádná z jeho vět RMC neudává platnou polohu</translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation>Duplicity nejsou povoleny</translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation>dokument OpenStreetMap</translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation>neobsahuje žádné cesty, jedinou zobrazovanou část dat OpenStreetMap</translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation>Soubor PBF je poškozen: %1.</translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation>Soubor PBF používá nepodporovanou kompresi.</translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation>Soubor PBF vyžaduje funkci „%1“, která není podporována.</translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation>Nejde o soubor SHP</translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation>Shapefile je poškozen: jeho hlavička je neúplná.</translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation>Nepodporovaný typ. Kontaktujte nás, prosím.</translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation>Shapefile je poškozen: záznam %1 %2.</translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation>neobsahuje žádné tvary s polohou</translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation>Soubor %1 končí předčasně: může být neúplný.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>je prázdný</translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation>%1 končí předčasně: může být neúplný</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation>Soubor neobsahuje nic, co by tento program dokázal zobrazit.</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation>Soubor neobsahuje nic, co by tento program dokázal zobrazit: %1.</translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinate system (%1) cannot be used: %2.</source>
        <translation>Souřadnicový systém souboru GeoJSON (%1) nelze použít: %2.</translation>
    </message>
    <message>
        <source>no registry of systems names it</source>
        <translation>neuvádí ho žádný registr souřadnicových systémů</translation>
    </message>
    <message>
        <source>The file holds projected coordinates, but no .prj file beside it says in which system.</source>
        <translation>Soubor obsahuje projektované souřadnice, ale žádný soubor .prj vedle něj neuvádí, v jakém systému.</translation>
    </message>
    <message>
        <source>Its points cannot be transformed from the coordinate system of its .prj file: %1.</source>
        <translation>Jeho body nelze transformovat ze souřadnicového systému jeho souboru .prj: %1.</translation>
    </message>
    <message>
        <source>The .prj file beside it names no coordinate system that can be read: %1.</source>
        <translation>Soubor .prj vedle něj neuvádí žádný čitelný souřadnicový systém: %1.</translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Nelze vytvořit složku %1</translation>
    </message>
</context>
<context>
    <name>OfflineDownload</name>
    <message>
        <source>The cache cannot be opened.</source>
        <translation>Mezipaměť nelze otevřít.</translation>
    </message>
    <message>
        <source>The cache could not be emptied: %1</source>
        <translation>Mezipaměť nešlo vyprázdnit: %1</translation>
    </message>
    <message>
        <source>There are no tiles to download.</source>
        <translation>Nejsou žádné dlaždice ke stažení.</translation>
    </message>
    <message>
        <source>%1 comes from the OpenStreetMap Foundation&apos;s tile servers, which do not allow bulk downloads. It cannot be downloaded for offline use.</source>
        <translation>%1 pochází ze serverů dlaždic nadace OpenStreetMap Foundation, které nepovolují hromadné stahování. Tuto vrstvu nelze stáhnout pro použití offline.</translation>
    </message>
    <message>
        <source>The download has more than %1 tiles, too many for one download. Choose a smaller area or fewer zoom levels.</source>
        <translation>Stahování má více než %1 dlaždic, na jedno stažení příliš mnoho. Zvolte menší oblast nebo méně úrovní přiblížení.</translation>
    </message>
    <message>
        <source>This is a large download: %1 tiles. It takes a while and a lot of the tile server&apos;s capacity.</source>
        <translation>Jde o velké stahování: %1 dlaždic. Potrvá delší dobu a značně zatíží server dlaždic.</translation>
    </message>
    <message>
        <source>The program is offline. Switch online mode on and resume the download.</source>
        <translation>Program je offline. Zapněte online režim a pokračujte ve stahování.</translation>
    </message>
    <message>
        <source>The tile server cannot be reached. Resume the download once the connection is back.</source>
        <translation>Server dlaždic není dostupný. Až se připojení obnoví, pokračujte ve stahování.</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh</source>
        <translation>Uloženo dlaždic: %1, již aktuálních: %2</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh, %3 failed</source>
        <translation>Uloženo dlaždic: %1, již aktuálních: %2, neúspěšných: %3</translation>
    </message>
    <message>
        <source>Download for offline use</source>
        <translation>Stažení pro použití offline</translation>
    </message>
    <message>
        <source>Width of the corridor along the track, in kilometres:</source>
        <translation>Šířka koridoru podél trasy v kilometrech:</translation>
    </message>
    <message>
        <source>The area the map shows.</source>
        <translation>Oblast zobrazená na mapě.</translation>
    </message>
    <message>
        <source>The rectangle drawn on the map.</source>
        <translation>Obdélník nakreslený na mapě.</translation>
    </message>
    <message>
        <source>Along %1, %2 km wide.</source>
        <translation>Podél trasy %1, šířka %2 km.</translation>
    </message>
    <message>
        <source>A download for offline use is under way. Cancel it or let it finish first.</source>
        <translation>Stahování pro použití offline již probíhá. Nejprve ho zrušte nebo počkejte, až skončí.</translation>
    </message>
    <message>
        <source>No shown layer can be downloaded: opened MBTiles files are offline already.</source>
        <translation>Žádnou ze zobrazených vrstev nelze stáhnout: otevřené soubory MBTiles už jsou offline.</translation>
    </message>
    <message>
        <source>A download for offline use of %1 was not finished: %2 of %3 tiles are done. Continue it now?</source>
        <translation>Stahování pro použití offline (%1) nebylo dokončeno, hotovo je %2 z %3 dlaždic. Pokračovat v něm nyní?</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation>Přibližte mapu: oblast je pro stažení příliš velká (limit 0,25 čtverečního stupně).</translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation>Vyhledávací API projektu Karvela</translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation>Navigační API Karvela</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation>%1 není dostupné (%2).</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 odpovědělo stavem HTTP %2.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Odpověď nešlo přečíst.</translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation>Nelze zpracovat možnosti (capabilities) WMS.</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation>Hledat město, ulici, objekt</translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation>Chyba při hledání nové verze. Zkuste to prosím později.</translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation>Používáte nejnovější verzi programu Torvix.</translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation>Nalezena nová verze %s. Chcete ji nainstalovat?</translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation>Stahování selhalo</translation>
    </message>
</context>
<context>
    <name>SaveFormats</name>
    <message>
        <source>GPX tracklog (*.gpx);;</source>
        <translation>Záznam trasy GPX (*.gpx);;</translation>
    </message>
</context>
<context>
    <name>StartupGrid</name>
    <message>
        <source>Error loading elevation grid file %1</source>
        <translation>Chyba při načítání souboru výškové mřížky %1</translation>
    </message>
</context>
<context>
    <name>TCacheManagementPage</name>
    <message>
        <source>Cache</source>
        <translation>Mezipaměť</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Dlaždice</translation>
    </message>
    <message>
        <source>Empty cache</source>
        <translation>Vyprázdnit mezipaměť</translation>
    </message>
    <message>
        <source>Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.</source>
        <translation>Odstranit všechny dlaždice z mezipaměti %1? Dlaždice se pak znovu stáhnou, až je mapa bude potřebovat.</translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Soubor „%1“ nelze zapsat.</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Soubor „%1“ nelze zapsat: %2</translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation>Přejmenovat vrstvu</translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation>Zadejte nový název vrstvy</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation>Vrstva „%1“ má neuložené změny. Uložit je?</translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation>Krytí dlaždic</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Viditelná</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Přiblížit na celý rozsah</translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation>Úprava trasy</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Uložit jako...</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Přejmenovat</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Vymazat obsah</translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation>Odstranit vrstvu</translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation>Délka záznamu trasy %1 km</translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation>Otevírání záznamů tras...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Otevírání %1</translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation>Jeho dlaždice jsou pro přiblížení %1 až %2 a mapa zobrazuje přiblížení %3 až %4: nic z něj nebude vidět.</translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation>Všechny podporované formáty (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;Všechny soubory (*.*);;Záznam trasy GPX (.gpx) (*.gpx);;OpenStreetMap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shapefile (.shp) (*.shp);;Formát MBTiles (*.mbtiles) (*.mbtiles);;OpenStreetMap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</translation>
    </message>
    <message>
        <source>Download for offline use along this track...</source>
        <translation>Stáhnout pro použití offline podél této trasy...</translation>
    </message>
</context>
<context>
    <name>TFraRoutePlanner</name>
    <message>
        <source>YOURS Motorcar</source>
        <translation>YOURS auto</translation>
    </message>
    <message>
        <source>YOURS Bicycle </source>
        <translation>YOURS kolo </translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation>YOURS pěšky </translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation>Karvela auto (sk)</translation>
    </message>
    <message>
        <source>Karvela Bicycle (sk)</source>
        <translation>Karvela kolo (sk)</translation>
    </message>
    <message>
        <source>Karvela Hiking (sk)</source>
        <translation>Karvela turistika (sk)</translation>
    </message>
    <message>
        <source>Karvela Foot (sk)</source>
        <translation>Karvela pěšky (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation>Beta BPACK: nejkratší (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation>Beta BPACK: nejrychlejší (sk)</translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation>Nejrychlejší (dálnice)</translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation>Zatím bez podpory průjezdních bodů</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Odstranit z mapy</translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation>Probíhá výpočet trasy...</translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation>Délka trasy %1 km, čas %2</translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation>Začít trasu odsud</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Cíl sem</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Odstranit z mapy</translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation>Probíhá hledání...</translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation>
            <numerusform>Nalezen %n výsledek</numerusform>
            <numerusform>Nalezeny %n výsledky</numerusform>
            <numerusform>Nalezeno %n výsledků</numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Není vybrána žádná položka</translation>
    </message>
    <message>
        <source>%1 is not a position on the globe: a value is out of range.</source>
        <translation>%1 není poloha na zeměkouli: některá hodnota je mimo rozsah.</translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation>Složka záznamů tras není nastavena! Změňte ji prosím v Nastavení.</translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation>Verze %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Zkontrolovat aktualizace</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation>Mapová data © přispěvatelé OpenStreetMap, dostupná pod licencí Open Database License (ODbL) na openstreetmap.org. Mapové dlaždice: dlaždicová služba OpenStreetMap (CC BY-SA) a mapový projekt Karvela (podle podmínek užití projektu).

Hledání míst: Nominatim nad daty OpenStreetMap (ODbL) a vyhledávání projektu Karvela.

Plánování tras: YOURS (gosmore) nad daty OpenStreetMap (ODbL) a plánování tras projektu Karvela.

Výšky: výšková mřížka Slovenska z mapového projektu Karvela, podle podmínek užití projektu.</translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation>Správce stahování</translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation>Offline data</translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation>Výšková data Slovenska (98,3 MB)</translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation>Staženo, klikněte pro informace</translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation>Kvůli dalším zemím nás prosím kontaktujte...</translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation>Toto okno je později dostupné z nastavení programu.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stáhnout</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Stahování zrušeno</translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation>Soubory byly staženy a nainstalovány. Restartujte prosím program</translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation>Server pro stahování není dostupný (%1).</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Server odpověděl stavem HTTP %1.</translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation>Stažený soubor není výšková mřížka. Stávající soubor zůstává.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Torvix by VELMORA</source>
        <translation>Torvix od VELMORA</translation>
    </message>
    <message>
        <source>You are outside of Slovakia.</source>
        <translation>Nacházíte se mimo Slovensko.</translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation>Snímek obrazovky PNG (*.png)</translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation>Snímek obrazovky JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Soubor „%1“ nelze zapsat.</translation>
    </message>
    <message>
        <source>Route planner</source>
        <translation>Plánovač</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Vrstvy</translation>
    </message>
    <message>
        <source>Tracklogs</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Online mode</source>
        <translation>Online režim</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programu...</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation>Mapová data © přispěvatelé OpenStreetMap, licence Open Database License (ODbL)</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Paměť</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Šíř.</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Dél.</translation>
    </message>
    <message>
        <source>Ele</source>
        <translation>Výš.</translation>
    </message>
    <message>
        <source>ele</source>
        <translation>výš.</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Skrýt</translation>
    </message>
</context>
<context>
    <name>TFrmMapObjectInfo</name>
    <message>
        <source>Node properties</source>
        <translation>Vlastnosti bodu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Výška</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>TFrmOfflineDownload</name>
    <message>
        <source>Download for offline use</source>
        <translation>Stažení pro použití offline</translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation>Vrstvy:</translation>
    </message>
    <message>
        <source>Zoom from</source>
        <translation>Přiblížení od</translation>
    </message>
    <message>
        <source>to</source>
        <translation>do</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Dlaždice:</translation>
    </message>
    <message>
        <source>Already in the cache and fresh:</source>
        <translation>Už aktuální v mezipaměti:</translation>
    </message>
    <message>
        <source>Estimated size:</source>
        <translation>Odhadovaná velikost:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stáhnout</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>více než %1</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>počítá se...</translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation>Otevřít WMS</translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation>URL serveru WMS</translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation>Nezapomeňte na ? na konci URL.<byte value="xd"/>
<byte value="xd"/>
Zatím se zobrazí první vrstva WMS. Dejte nám vědět, pokud chcete víc.</translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation>Otevřít jako vrstvu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>TFrmRecovery</name>
    <message>
        <source>Recover unsaved work</source>
        <translation>Obnovení neuložené práce</translation>
    </message>
    <message>
        <source>Torvix did not close normally. These layers had changes that were not saved. They were saved automatically:</source>
        <translation>Torvix nebyl ukončen normálně. Tyto vrstvy měly změny, které nebyly uloženy. Byly uloženy automaticky:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodit</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>čas neznámý</translation>
    </message>
    <message>
        <source>%1 (saved %2)</source>
        <translation>%1 (uloženo: %2)</translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation>Servisní nabídka</translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation>Zpracovat výšky KV ze SQLite</translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation>Uložit mřížku</translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation>Název souboru ve složce výšek %1:</translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation>%1 už ve složce výšek existuje. Nahradit?</translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation>Složku výšek %1 nelze vytvořit.</translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation>%1: zadejte jen název souboru; mřížka se ukládá do složky výšek.</translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation>Mřížku nešlo vytvořit.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation>%1 je nyní výšková mřížka, i při každém dalším spuštění.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation>%1 je nyní výšková mřížka; nastavení nešlo uložit do %2, takže při příštím spuštění nebude známa.</translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Nastavení...</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Obecné</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>Zobrazení</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Připojení</translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation>Správce stahování</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Vybrat složku</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation>Nastavení nešlo uložit do %1. Zkontrolujte, že do složky lze zapisovat a disk není plný.</translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation>Heslo k proxy nelze uložit</translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation>Některá nastavení vyžadují restart programu</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automaticky kontrolovat aktualizace</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Složky</translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation>Vlastní záznamy tras</translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation>Mezipaměť dlaždic</translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation>Výšková data</translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation>Obnovit starší než</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dní</translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation>Smazat starší než</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Zobrazení</translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation>Zobrazit zaměřovací kříž</translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation>Kinetický posun</translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation>Práh přestávky</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation>Hystereze stoupání</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation>Možnosti jen pro Karvela Slovensko</translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation>Upřednostnit dlaždice ve vysoké kvalitě (png) - pomalejší stahování</translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation>Používat DPC - automaticky synchronizovat všechny nově vykreslené dlaždice (mezipaměť &amp;&amp; offline)</translation>
    </message>
    <message>
        <source>Car map</source>
        <translation>Automapa</translation>
    </message>
    <message>
        <source>Hiking layer</source>
        <translation>Turistická vrstva</translation>
    </message>
    <message>
        <source>Cycle layer</source>
        <translation>Cyklistická vrstva</translation>
    </message>
    <message>
        <source>DPC cache only for zoom range</source>
        <translation>Mezipaměť DPC jen pro rozsah přiblížení</translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation>Poslední changeset č.</translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation>!!! Upozornění !!! DPC používejte jen s neomezeným internetovým připojením !!!</translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation>Nastavení proxy</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>Používat proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Servery</translation>
    </message>
    <message>
        <source>OpenStreetMap tiles</source>
        <translation>Dlaždice OpenStreetMap</translation>
    </message>
    <message>
        <source>Karvela map tiles</source>
        <translation>Mapové dlaždice Karvela</translation>
    </message>
    <message>
        <source>Nominatim search</source>
        <translation>Vyhledávání Nominatim</translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation>Vyhledávání Karvela</translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation>Plánování tras Karvela</translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation>Plánování tras YOURS</translation>
    </message>
    <message>
        <source>OpenStreetMap API</source>
        <translation>API OpenStreetMap</translation>
    </message>
    <message>
        <source>OpenStreetMap website</source>
        <translation>Web OpenStreetMap</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>Dálkové ovládání JOSM</translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation>Stahování výškových dat</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Kontrola aktualizací</translation>
    </message>
    <message>
        <source>Tile caches</source>
        <translation>Mezipaměti dlaždic</translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation>Vzdálenost [km]</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Elevation [m]</source>
        <translation>Výška [m]</translation>
    </message>
    <message>
        <source>Speed [km/h]</source>
        <translation>Rychlost [km/h]</translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation>Tato vrstva nemá žádnou trasu.</translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation>Všechny body této trasy leží na jednom místě.</translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation>Tato trasa nemá výšky.</translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation>Podle vzdálenosti</translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation>Podle času</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Výška</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Rychlost</translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation>Vzdálenost: %1 km</translation>
    </message>
    <message>
        <source>Elevation: %1 m</source>
        <translation>Výška: %1 m</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Čas: %1</translation>
    </message>
    <message>
        <source>Speed: %1 km/h</source>
        <translation>Rychlost: %1 km/h</translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation>OpenStreetMap [svět]</translation>
    </message>
    <message>
        <source>Karvela Slovakia</source>
        <translation>Karvela Slovensko</translation>
    </message>
    <message>
        <source>Karvela Hiking</source>
        <translation>Karvela turistická</translation>
    </message>
    <message>
        <source>Karvela Cycle</source>
        <translation>Karvela cyklo</translation>
    </message>
    <message>
        <source>Karvela Ski</source>
        <translation>Karvela lyžařská</translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation>Prázdná mapa</translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation>Galerie KV</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Geocaching</translation>
    </message>
    <message>
        <source>SK Wiki</source>
        <translation>SK Wiki</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Doprava</translation>
    </message>
    <message>
        <source>Hike times</source>
        <translation>Časy pěších tras</translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation>Úplnost</translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation>Základní mapy</translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation>Další vrstvy</translation>
    </message>
</context>
<context>
    <name>TLayerFileLoader</name>
    <message>
        <source>Opening it needs about %1 MB of memory, and only %2 MB are free.</source>
        <translation>K otevření je potřeba asi %1 MB paměti, volných je jen %2 MB.</translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation>Vystředit mapu sem</translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation>Přidat značku sem</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Kreslit trasu</translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation>Start odsud</translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation>Přidat průjezdní bod</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Cíl sem</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Úpravy</translation>
    </message>
    <message>
        <source>Split track</source>
        <translation>Rozdělit trasu</translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation>Stáhnout oblast OSM (beta)</translation>
    </message>
    <message>
        <source>OSM editor</source>
        <translation>Editor OSM</translation>
    </message>
    <message>
        <source>Online OSM editor</source>
        <translation>Online editor OSM</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>Dálkové ovládání JOSM</translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation>Kopírovat Z/X/Y</translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation>Kopírovat šířku/délku</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Kopírovat %1</translation>
    </message>
    <message>
        <source>Download for offline use...</source>
        <translation>Stáhnout pro použití offline...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znovu</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Zpět: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Znovu: %1</translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation>Soubor není ve formátu MBTiles nebo ho nelze načíst.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Soubor neexistuje.</translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>TOfflineProgress</name>
    <message>
        <source>Download for offline use</source>
        <translation>Stažení pro použití offline</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Dlaždice:</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Přijato:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Rychlost:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Zbývá:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pozastavit</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Pokračovat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>%1/s, %2 tiles/s</source>
        <translation>%1/s, %2 dlaždic/s</translation>
    </message>
    <message>
        <source>Cancelled. The download can be resumed at the next start.</source>
        <translation>Zrušeno. Ve stahování lze pokračovat při příštím spuštění.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Pozastaveno.</translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation>Stahování dat OSM...</translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation>Zpracování dat OSM...</translation>
    </message>
</context>
<context>
    <name>TPositionFormatChoice</name>
    <message>
        <source>Decimal degrees</source>
        <translation>Desetinné stupně</translation>
    </message>
    <message>
        <source>Deg. min. sec.</source>
        <translation>St. min. vt.</translation>
    </message>
    <message>
        <source>UTM</source>
        <translation>UTM</translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation>MGRS</translation>
    </message>
    <message>
        <source>EPSG code</source>
        <translation>Kód EPSG</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Souřadnice</translation>
    </message>
    <message>
        <source>EPSG code %1 names no coordinate system known here.</source>
        <translation>Kód EPSG %1 neoznačuje žádný zde známý souřadnicový systém.</translation>
    </message>
    <message>
        <source>EPSG code %1 names %2, which is not a projected system.</source>
        <translation>Kód EPSG %1 označuje %2, což není projektovaný systém.</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Neznámý kód</translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation>Server dlaždic není dostupný (%1). Zobrazují se dlaždice z mezipaměti.</translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation>Vzdálenost</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Začátek</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Trvání</translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation>Čas v pohybu</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Prům. rychlost</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Max. rychlost</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Stoupání</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Klesání</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Nejnižší bod</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Nejvyšší bod</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistika</translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation>Zobrazit nebo skrýt trasu</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Trasa %1</translation>
    </message>
</context>
<context>
    <name>TUnsavedWork</name>
    <message>
        <source>The layer &quot;%1&quot; has changes that are not saved.</source>
        <translation>Vrstva „%1“ má neuložené změny.</translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation>Vrstvy „%1“ mají neuložené změny.</translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation>Uložit je jako soubory GPX?</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Uložit „%1“</translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation>Záznam trasy GPX (*.gpx)</translation>
    </message>
</context>
</TS>
