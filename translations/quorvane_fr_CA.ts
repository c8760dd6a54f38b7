<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>zarv::HelpWindow</name>
    <message>
        <source>Quorvane Help</source>
        <translation>Aide de Quorvane</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Table des matières</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
</context>
<context>
    <name>zarv::MenuBar</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ouvrir un fichier &amp;récent</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Aper&amp;çu avant impression</translation>
    </message>
</context>
<context>
    <name>zarv::Printing</name>
    <message>
        <source>Print Preview — %1</source>
        <translation>Aperçu avant impression — %1</translation>
    </message>
</context>
<context>
    <name>zarv::Program</name>
    <message>
        <source>quorvane: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); zarv-cfg works on saved configurations without one.</source>
        <translation>quorvane : aucun écran où ouvrir une fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n’est défini); zarv-cfg traite les configurations enregistrées sans écran.</translation>
    </message>
</context>
<context>
    <name>zarv::ZARVView</name>
    <message>
        <source>Print Quotation</source>
        <translation>Imprimer la soumission</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent</translation>
    </message>
</context>
</TS>
