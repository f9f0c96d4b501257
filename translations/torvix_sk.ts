<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>CommandLine</name>
    <message>
        <source>Desktop map browser.</source>
        <translation>Desktopový prehliadač máp.</translation>
    </message>
    <message>
        <source>Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or MBTiles.</source>
        <translation>Mapové súbory na otvorenie: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP alebo MBTiles.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>delete markers and points</source>
        <translation>odstránenie značiek a bodov</translation>
    </message>
    <message>
        <source>delete markers</source>
        <translation>odstránenie značiek</translation>
    </message>
    <message>
        <source>delete points</source>
        <translation>odstránenie bodov</translation>
    </message>
    <message>
        <source>add marker</source>
        <translation>pridanie značky</translation>
    </message>
    <message>
        <source>draw point</source>
        <translation>nakreslenie bodu</translation>
    </message>
    <message>
        <source>split track</source>
        <translation>rozdelenie trasy</translation>
    </message>
    <message>
        <source>move</source>
        <translation>presun</translation>
    </message>
    <message>
        <source>rename marker</source>
        <translation>premenovanie značky</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>vymazanie obsahu vrstvy</translation>
    </message>
    <message>
        <source>delete layer</source>
        <translation>odstránenie vrstvy</translation>
    </message>
    <message>
        <source>rename layer</source>
        <translation>premenovanie vrstvy</translation>
    </message>
</context>
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation>Vynechané %1: nie je súbor</translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation>Vynechané %1: veľkosť %2 bajtov nezodpovedá žiadnej dlaždici</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Nemožno zapísať %1: %2</translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation>Zrušené; nič sa nezapísalo.</translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation>Vynechané %1: nie je názov dlaždice</translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation>Vynechané %1: dlaždica %2 už je v zozname</translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation>Nie je žiadna dlaždica, z ktorej by sa dala vytvoriť mriežka.</translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation>Dlaždice pokrývajú %1 x %2 stupňov: mriežka s veľkosťou %3 MB presahuje povolených %4 MB; nič sa nevytvorí.</translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation>Nedostatok pamäte pre mriežku s veľkosťou %1 MB; nič sa nezapísalo.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Vynechané %1: %2</translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation>3 oblúkové sekundy</translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation>1 oblúková sekunda</translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation>Načítané %1: %2</translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation>Načítané %1: %2, prázdne miesta: %3</translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation>Žiadnu dlaždicu sa nepodarilo načítať; nič sa nezapísalo.</translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation>%1: vyplnené prázdne miesta: %2</translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation>%1: žiadna platná výška; výšky sú 0</translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation>Hranice: zemepisná šírka %1 až %2, dĺžka %3 až %4</translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation>Veľkosť: %1 x %2 buniek, %3 MB</translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation>Zapísané %1 za %2 ms</translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation>Vybraných je viac ako %1 súborov.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>nemožno otvoriť</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nemožno načítať</translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation>V zozname je viac ako %1 dlaždíc.</translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation>taká dlaždica neexistuje</translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Súbor „%1“ nemožno zapísať: %2</translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation>Súbor uvádza kódovanie textu „%1“, ktoré tento program nevie dekódovať; text sa načíta ako UTF-8.</translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation>Súbor nemožno otvoriť (%1).</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Súbor nemožno načítať (%1).</translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation>Súbor sa počas načítania zmenil alebo sa nedal prečítať.</translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation>nejde o %1</translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation>Súbor nie je vo formáte FIT.</translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation>Súbor FIT je poškodený na bajte %1: nič za ním sa nenačíta.</translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation>Kontrolný súčet súboru FIT nesedí: súbor môže byť poškodený.</translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation>Súbor GeoJSON má objekty vnorené príliš hlboko, nedá sa načítať.</translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation>Súbor GeoJSON je poškodený: %1 (na bajte %2).</translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation>Súbor nie je GeoJSON: neuvádza žiadny typ GeoJSON.</translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation>dokument GPX</translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation>neobsahuje žiadne body, cesty ani trasy</translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation>Súbor KMZ je poškodený: %1.</translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation>Dokument KML v tomto súbore KMZ má po rozbalení viac ako %1 MB; nenačíta sa.</translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation>Súbor nie je čitateľný archív KMZ.</translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation>Súbor KMZ neobsahuje žiadny dokument KML.</translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation>Neplatný dátum.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ nie je platné desatinné číslo</translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation>Neplatný čas.</translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation>neobsahuje žiadne vety RMC, ktoré udávajú polohu</translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation>žiadna z jeho viet RMC neudáva platnú polohu</translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation>Duplicity nie sú povolené</translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation>dokument OpenStreetMap</translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation>neobsahuje žiadne cesty, jedinú zobrazovanú časť údajov OpenStreetMap</translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation>Súbor PBF je poškodený: %1.</translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation>Súbor PBF používa nepodporovanú kompresiu.</translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation>Súbor PBF vyžaduje funkciu „%1“, ktorá nie je podporovaná.</translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation>Nejde o súbor SHP</translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation>Shapefile je poškodený: jeho hlavička je neúplná.</translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation>Nepodporovaný typ. Kontaktujte nás, prosím.</translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation>Shapefile je poškodený: záznam %1 %2.</translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation>neobsahuje žiadne tvary s polohou</translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation>Súbor %1 sa končí predčasne: môže byť neúplný.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>je prázdny</translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation>%1 sa končí predčasne: môže byť neúplný</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation>Súbor neobsahuje nič, čo by tento program vedel zobraziť.</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation>Súbor neobsahuje nič, čo by tento program vedel zobraziť: %1.</translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinate system (%1) cannot be used: %2.</source>
        <translation>Súradnicový systém súboru GeoJSON (%1) nemožno použiť: %2.</translation>
    </message>
    <message>
        <source>no registry of systems names it</source>
        <translation>neuvádza ho žiadny register súradnicových systémov</translation>
    </message>
    <message>
        <source>The file holds projected coordinates, but no .prj file beside it says in which system.</source>
        <translation>Súbor obsahuje projektované súradnice, ale žiadny súbor .prj vedľa neho neuvádza, v akom systéme.</translation>
    </message>
    <message>
        <source>Its points cannot be transformed from the coordinate system of its .prj file: %1.</source>
        <translation>Jeho body nemožno transformovať zo súradnicového systému jeho súboru .prj: %1.</translation>
    </message>
    <message>
        <source>The .prj file beside it names no coordinate system that can be read: %1.</source>
        <translation>Súbor .prj vedľa neho neuvádza žiadny čitateľný súradnicový systém: %1.</translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Nemožno vytvoriť priečinok %1</translation>
    </message>
</context>
<context>
    <name>OfflineDownload</name>
    <message>
        <source>The cache cannot be opened.</source>
        <translation>Vyrovnávaciu pamäť nemožno otvoriť.</translation>
    </message>
    <message>
        <source>The cache could not be emptied: %1</source>
        <translation>Vyrovnávaciu pamäť sa nepodarilo vyprázdniť: %1</translation>
    </message>
    <message>
        <source>There are no tiles to download.</source>
        <translation>Nie sú žiadne dlaždice na stiahnutie.</translation>
    </message>
    <message>
        <source>%1 comes from the OpenStreetMap Foundation&apos;s tile servers, which do not allow bulk downloads. It cannot be downloaded for offline use.</source>
        <translation>%1 pochádza zo serverov dlaždíc nadácie OpenStreetMap Foundation, ktoré nepovoľujú hromadné sťahovanie. Túto vrstvu nemožno stiahnuť na použitie offline.</translation>
    </message>
    <message>
        <source>The download has more than %1 tiles, too many for one download. Choose a smaller area or fewer zoom levels.</source>
        <translation>Sťahovanie má viac ako %1 dlaždíc, na jedno stiahnutie príliš veľa. Vyberte menšiu oblasť alebo menej úrovní priblíženia.</translation>
    </message>
    <message>
        <source>This is a large download: %1 tiles. It takes a while and a lot of the tile server&apos;s capacity.</source>
        <translation>Ide o veľké sťahovanie: %1 dlaždíc. Potrvá dlhší čas a značne zaťaží server dlaždíc.</translation>
    </message>
    <message>
        <source>The program is offline. Switch online mode on and resume the download.</source>
        <translation>Program je offline. Zapnite online režim a pokračujte v sťahovaní.</translation>
    </message>
    <message>
        <source>The tile server cannot be reached. Resume the download once the connection is back.</source>
        <translation>Server dlaždíc nie je dostupný. Keď sa pripojenie obnoví, pokračujte v sťahovaní.</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh</source>
        <translation>Uložených dlaždíc: %1, už aktuálnych: %2</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh, %3 failed</source>
        <translation>Uložených dlaždíc: %1, už aktuálnych: %2, neúspešných: %3</translation>
    </message>
    <message>
        <source>Download for offline use</source>
        <translation>Stiahnutie na použitie offline</translation>
    </message>
    <message>
        <source>Width of the corridor along the track, in kilometres:</source>
        <translation>Šírka koridoru pozdĺž trasy v kilometroch:</translation>
    </message>
    <message>
        <source>The area the map shows.</source>
        <translation>Oblasť zobrazená na mape.</translation>
    </message>
    <message>
        <source>The rectangle drawn on the map.</source>
        <translation>Obdĺžnik nakreslený na mape.</translation>
    </message>
    <message>
        <source>Along %1, %2 km wide.</source>
        <translation>Pozdĺž trasy %1, šírka %2 km.</translation>
    </message>
    <message>
        <source>A download for offline use is under way. Cancel it or let it finish first.</source>
        <translation>Sťahovanie na použitie offline už prebieha. Najprv ho zrušte alebo počkajte, kým sa dokončí.</translation>
    </message>
    <message>
        <source>No shown layer can be downloaded: opened MBTiles files are offline already.</source>
        <translation>Žiadnu zo zobrazených vrstiev nemožno stiahnuť: otvorené súbory MBTiles sú už offline.</translation>
    </message>
    <message>
        <source>A download for offline use of %1 was not finished: %2 of %3 tiles are done. Continue it now?</source>
        <translation>Sťahovanie na použitie offline (%1) sa nedokončilo, hotovo je %2 z %3 dlaždíc. Pokračovať v ňom teraz?</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation>Priblížte mapu: oblasť je na stiahnutie príliš veľká (limit 0,25 štvorcového stupňa).</translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation>Vyhľadávacie API projektu Karvela</translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation>Navigačné API Karvela</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation>%1 nie je dostupné (%2).</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 odpovedalo stavom HTTP %2.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Odpoveď sa nepodarilo prečítať.</translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation>Nemožno spracovať možnosti (capabilities) WMS.</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation>Hľadať mesto, ulicu, objekt</translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation>Chyba pri hľadaní novej verzie. Skúste to, prosím, neskôr.</translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation>Používate najnovšiu verziu programu Torvix.</translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation>Našla sa nová verzia %s. Chcete ju nainštalovať?</translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation>Sťahovanie zlyhalo</translation>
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
        <translation>Chyba pri načítaní súboru výškovej mriežky %1</translation>
    </message>
</context>
<context>
    <name>TCacheManagementPage</name>
    <message>
        <source>Cache</source>
        <translation>Vyrovnávacia pamäť</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Veľkosť</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Dlaždice</translation>
    </message>
    <message>
        <source>Empty cache</source>
        <translation>Vyprázdniť vyrovnávaciu pamäť</translation>
    </message>
    <message>
        <source>Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.</source>
        <translation>Odstrániť všetky dlaždice z vyrovnávacej pamäte %1? Dlaždice sa potom znova stiahnu, keď ich bude mapa potrebovať.</translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Súbor „%1“ nemožno zapísať.</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Súbor „%1“ nemožno zapísať: %2</translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation>Premenovať vrstvu</translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation>Zadajte nový názov vrstvy</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation>Vrstva „%1“ má neuložené zmeny. Uložiť ich?</translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation>Krytie dlaždíc</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Viditeľná</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Priblížiť na celý rozsah</translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation>Úprava trasy</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Uložiť ako...</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Premenovať</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Vymazať obsah</translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation>Odstrániť vrstvu</translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation>Dĺžka záznamu trasy %1 km</translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation>Otvárajú sa záznamy trás...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Otvára sa %1</translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation>Jeho dlaždice sú pre priblíženia %1 až %2 a mapa zobrazuje priblíženia %3 až %4: nič z neho nebude vidieť.</translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation>Všetky podporované formáty (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;Všetky súbory (*.*);;Záznam trasy GPX (.gpx) (*.gpx);;OpenStreetMap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shapefile (.shp) (*.shp);;Formát MBTiles (*.mbtiles) (*.mbtiles);;OpenStreetMap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</translation>
    </message>
    <message>
        <source>Download for offline use along this track...</source>
        <translation>Stiahnuť na použitie offline pozdĺž tejto trasy...</translation>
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
        <translation>YOURS bicykel </translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation>YOURS pešo </translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation>Karvela auto (sk)</translation>
    </message>
    <message>
        <source>Karvela Bicycle (sk)</source>
        <translation>Karvela bicykel (sk)</translation>
    </message>
    <message>
        <source>Karvela Hiking (sk)</source>
        <translation>Karvela turistika (sk)</translation>
    </message>
    <message>
        <source>Karvela Foot (sk)</source>
        <translation>Karvela pešo (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation>Beta BPACK: najkratšia (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation>Beta BPACK: najrýchlejšia (sk)</translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation>Najrýchlejšia (diaľnice)</translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation>Zatiaľ bez podpory prejazdových bodov</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Odstrániť z mapy</translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation>Prebieha výpočet trasy...</translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation>Dĺžka trasy %1 km, čas %2</translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation>Začať trasu odtiaľto</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Cieľ sem</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Odstrániť z mapy</translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation>Prebieha hľadanie...</translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation>
            <numerusform>Nájdený %n výsledok</numerusform>
            <numerusform>Nájdené %n výsledky</numerusform>
            <numerusform>Nájdených %n výsledkov</numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nie je vybraná žiadna položka</translation>
    </message>
    <message>
        <source>%1 is not a position on the globe: a value is out of range.</source>
        <translation>%1 nie je poloha na zemeguli: niektorá hodnota je mimo rozsahu.</translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation>Priečinok záznamov trás nie je nastavený! Zmeňte ho, prosím, v Nastaveniach.</translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation>O programe</translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation>Verzia %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Skontrolovať aktualizácie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation>Mapové údaje © prispievatelia OpenStreetMap, dostupné pod licenciou Open Database License (ODbL) na openstreetmap.org. Mapové dlaždice: dlaždicová služba OpenStreetMap (CC BY-SA) a mapový projekt Karvela (podľa podmienok používania projektu).

Hľadanie miest: Nominatim nad údajmi OpenStreetMap (ODbL) a vyhľadávanie projektu Karvela.

Plánovanie trás: YOURS (gosmore) nad údajmi OpenStreetMap (ODbL) a plánovanie trás projektu Karvela.

Výšky: výšková mriežka Slovenska z mapového projektu Karvela, podľa podmienok používania projektu.</translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation>Správca sťahovania</translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation>Offline údaje</translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation>Výškové údaje Slovenska (98,3 MB)</translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation>Stiahnuté, kliknite pre informácie</translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation>Kvôli ďalším krajinám nás, prosím, kontaktujte...</translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation>Toto okno je neskôr dostupné z nastavení programu.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stiahnuť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Sťahovanie zrušené</translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation>Súbory boli stiahnuté a nainštalované. Reštartujte, prosím, program</translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation>Server na sťahovanie nie je dostupný (%1).</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Server odpovedal stavom HTTP %1.</translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation>Stiahnutý súbor nie je výšková mriežka. Existujúci súbor zostáva.</translation>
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
        <translation>Nachádzate sa mimo Slovenska.</translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation>Snímka obrazovky PNG (*.png)</translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation>Snímka obrazovky JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Súbor „%1“ nemožno zapísať.</translation>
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
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programe...</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation>Mapové údaje © prispievatelia OpenStreetMap, licencia Open Database License (ODbL)</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Pamäť</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Šír.</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Dĺž.</translation>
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
        <translation>Skryť</translation>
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
        <translation>Názov</translation>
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
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>TFrmOfflineDownload</name>
    <message>
        <source>Download for offline use</source>
        <translation>Stiahnutie na použitie offline</translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation>Vrstvy:</translation>
    </message>
    <message>
        <source>Zoom from</source>
        <translation>Priblíženie od</translation>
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
        <translation>Už aktuálne vo vyrovnávacej pamäti:</translation>
    </message>
    <message>
        <source>Estimated size:</source>
        <translation>Odhadovaná veľkosť:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stiahnuť</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>viac ako %1</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>počíta sa...</translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation>Otvoriť WMS</translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation>URL servera WMS</translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation>Nezabudnite na ? na konci URL.<byte value="xd"/>
<byte value="xd"/>
Zatiaľ sa zobrazí prvá vrstva WMS. Dajte nám vedieť, ak chcete viac.</translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation>Otvoriť ako vrstvu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>TFrmRecovery</name>
    <message>
        <source>Recover unsaved work</source>
        <translation>Obnovenie neuloženej práce</translation>
    </message>
    <message>
        <source>Torvix did not close normally. These layers had changes that were not saved. They were saved automatically:</source>
        <translation>Torvix nebol ukončený normálne. Tieto vrstvy mali zmeny, ktoré neboli uložené. Boli uložené automaticky:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>čas neznámy</translation>
    </message>
    <message>
        <source>%1 (saved %2)</source>
        <translation>%1 (uložené: %2)</translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation>Servisná ponuka</translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation>Spracovať výšky KV zo SQLite</translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation>Uložiť mriežku</translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation>Názov súboru v priečinku výšok %1:</translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation>%1 už v priečinku výšok existuje. Nahradiť?</translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation>Priečinok výšok %1 nemožno vytvoriť.</translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation>%1: zadajte len názov súboru; mriežka sa ukladá do priečinka výšok.</translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation>Mriežku sa nepodarilo vytvoriť.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation>%1 je teraz výšková mriežka, aj pri každom ďalšom spustení.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation>%1 je teraz výšková mriežka; nastavenia sa nepodarilo uložiť do %2, takže pri ďalšom spustení nebude známa.</translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Nastavenia...</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Všeobecné</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>Zobrazenie</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Pripojenie</translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation>Správca sťahovania</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Vybrať priečinok</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation>Nastavenia sa nepodarilo uložiť do %1. Skontrolujte, či sa do priečinka dá zapisovať a disk nie je plný.</translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation>Heslo k proxy nemožno uložiť</translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation>Niektoré nastavenia vyžadujú reštart programu</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automaticky kontrolovať aktualizácie</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Priečinky</translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation>Vlastné záznamy trás</translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation>Vyrovnávacia pamäť dlaždíc</translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation>Výškové údaje</translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation>Obnoviť staršie ako</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dní</translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation>Vymazať staršie ako</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Zobrazenie</translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation>Zobraziť zameriavací kríž</translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation>Kinetický posun</translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation>Prah prestávky</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation>Hysterézia stúpania</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation>Možnosti len pre Karvela Slovensko</translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation>Uprednostniť dlaždice vo vysokej kvalite (png) - pomalšie sťahovanie</translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation>Používať DPC - automaticky synchronizovať všetky novo vykreslené dlaždice (vyrovnávacia pamäť &amp;&amp; offline)</translation>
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
        <translation>Vyrovnávacia pamäť DPC len pre rozsah priblížení</translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation>Posledný changeset č.</translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation>!!! Upozornenie !!! DPC používajte len s neobmedzeným internetovým pripojením !!!</translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation>Nastavenia proxy</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>Používať proxy</translation>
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
        <translation>Vyhľadávanie Nominatim</translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation>Vyhľadávanie Karvela</translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation>Plánovanie trás Karvela</translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation>Plánovanie trás YOURS</translation>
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
        <translation>Diaľkové ovládanie JOSM</translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation>Sťahovanie výškových údajov</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Kontrola aktualizácií</translation>
    </message>
    <message>
        <source>Tile caches</source>
        <translation>Vyrovnávacie pamäte dlaždíc</translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation>Vzdialenosť [km]</translation>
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
        <translation>Rýchlosť [km/h]</translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation>Táto vrstva nemá žiadnu trasu.</translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation>Všetky body tejto trasy ležia na jednom mieste.</translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation>Táto trasa nemá výšky.</translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation>Podľa vzdialenosti</translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation>Podľa času</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Výška</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Rýchlosť</translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation>Vzdialenosť: %1 km</translation>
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
        <translation>Rýchlosť: %1 km/h</translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation>OpenStreetMap [svet]</translation>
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
        <translation>Karvela lyžiarska</translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation>Prázdna mapa</translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation>Galéria KV</translation>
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
        <translation>Časy peších trás</translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation>Úplnosť</translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation>Základné mapy</translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation>Ďalšie vrstvy</translation>
    </message>
</context>
<context>
    <name>TLayerFileLoader</name>
    <message>
        <source>Opening it needs about %1 MB of memory, and only %2 MB are free.</source>
        <translation>Na otvorenie je potrebných asi %1 MB pamäte, voľných je len %2 MB.</translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation>Vycentrovať mapu sem</translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation>Pridať značku sem</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Kresliť trasu</translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation>Štart odtiaľto</translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation>Pridať prejazdový bod</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Cieľ sem</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Úpravy</translation>
    </message>
    <message>
        <source>Split track</source>
        <translation>Rozdeliť trasu</translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation>Stiahnuť oblasť OSM (beta)</translation>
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
        <translation>Diaľkové ovládanie JOSM</translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation>Kopírovať Z/X/Y</translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation>Kopírovať šírku/dĺžku</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Kopírovať %1</translation>
    </message>
    <message>
        <source>Download for offline use...</source>
        <translation>Stiahnuť na použitie offline...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znova</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Späť: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Znova: %1</translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation>Súbor nie je vo formáte MBTiles alebo sa nedá načítať.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Súbor neexistuje.</translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>TOfflineProgress</name>
    <message>
        <source>Download for offline use</source>
        <translation>Stiahnutie na použitie offline</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Dlaždice:</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Prijaté:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Rýchlosť:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Zostáva:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pozastaviť</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Pokračovať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>%1/s, %2 tiles/s</source>
        <translation>%1/s, %2 dlaždíc/s</translation>
    </message>
    <message>
        <source>Cancelled. The download can be resumed at the next start.</source>
        <translation>Zrušené. V sťahovaní možno pokračovať pri ďalšom spustení.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Pozastavené.</translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation>Sťahujú sa údaje OSM...</translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation>Spracúvajú sa údaje OSM...</translation>
    </message>
</context>
<context>
    <name>TPositionFormatChoice</name>
    <message>
        <source>Decimal degrees</source>
        <translation>Desatinné stupne</translation>
    </message>
    <message>
        <source>Deg. min. sec.</source>
        <translation>St. min. s.</translation>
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
        <translation>Súradnice</translation>
    </message>
    <message>
        <source>EPSG code %1 names no coordinate system known here.</source>
        <translation>Kód EPSG %1 neoznačuje žiadny tu známy súradnicový systém.</translation>
    </message>
    <message>
        <source>EPSG code %1 names %2, which is not a projected system.</source>
        <translation>Kód EPSG %1 označuje %2, čo nie je projektovaný systém.</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Neznámy kód</translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation>Server dlaždíc nie je dostupný (%1). Zobrazujú sa dlaždice z vyrovnávacej pamäte.</translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation>Vzdialenosť</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Začiatok</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Trvanie</translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation>Čas v pohybe</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Priem. rýchlosť</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Max. rýchlosť</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Stúpanie</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Klesanie</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Najnižší bod</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Najvyšší bod</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Štatistika</translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation>Zobraziť alebo skryť trasu</translation>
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
        <translation>Vrstva „%1“ má neuložené zmeny.</translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation>Vrstvy „%1“ majú neuložené zmeny.</translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation>Uložiť ich ako súbory GPX?</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Uložiť „%1“</translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation>Záznam trasy GPX (*.gpx)</translation>
    </message>
</context>
</TS>
