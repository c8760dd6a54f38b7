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
    <name>zarv::Manual</name>
    <message>
        <source>MANUAL_LANGUAGE</source>
        <comment>The manual shown with this catalogue: fr_CA for docs/manual.fr_CA.md; left as it is, the English one.</comment>
        <translation>fr_CA</translation>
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
    <message>
        <source>&amp;About</source>
        <translation>À pr&amp;opos</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>Set &amp;Company Name</source>
        <translation>Définir le nom du &amp;commerce</translation>
    </message>
    <message>
        <source>Set &amp;Date</source>
        <translation>Définir la &amp;date</translation>
    </message>
    <message>
        <source>Set C&amp;ustomer Name</source>
        <translation>Définir le nom du c&amp;lient</translation>
    </message>
    <message>
        <source>&amp;Reset System</source>
        <translation>&amp;Réinitialiser le système</translation>
    </message>
    <message>
        <source>S&amp;hop Details...</source>
        <translation>Re&amp;nseignements sur le commerce...</translation>
    </message>
    <message>
        <source>Shop Data&amp;base...</source>
        <translation>&amp;Base de données du commerce...</translation>
    </message>
    <message>
        <source>C&amp;atalogue...</source>
        <translation>C&amp;atalogue...</translation>
    </message>
    <message>
        <source>Cust&amp;omers...</source>
        <translation>Clien&amp;ts...</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurer</translation>
    </message>
    <message>
        <source>&amp;Load Default</source>
        <translation>&amp;Charger une configuration</translation>
    </message>
    <message>
        <source>&amp;Start Configuration</source>
        <translation>&amp;Démarrer la configuration</translation>
    </message>
    <message>
        <source>&amp;Paste Part List...</source>
        <translation>Coller une &amp;liste de pièces...</translation>
    </message>
    <message>
        <source>&amp;UpgradeOption</source>
        <translation>&amp;Mise à niveau</translation>
    </message>
    <message>
        <source>&amp;DiskDrive</source>
        <translation>&amp;Unité de disque</translation>
    </message>
    <message>
        <source>&amp;Mouse</source>
        <translation>&amp;Souris</translation>
    </message>
    <message>
        <source>Mod&amp;em</source>
        <translation>&amp;Modem</translation>
    </message>
    <message>
        <source>&amp;Printer</source>
        <translation>&amp;Imprimante</translation>
    </message>
    <message>
        <source>&amp;Other Upgrade</source>
        <translation>&amp;Autre pièce</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapport</translation>
    </message>
    <message>
        <source>To &amp;Screen</source>
        <translation>À l&apos;é&amp;cran</translation>
    </message>
    <message>
        <source>To Report &amp;File</source>
        <translation>Dans un fichier de ra&amp;pport</translation>
    </message>
    <message>
        <source>To &amp;Printer</source>
        <translation>À l&apos;&amp;imprimante</translation>
    </message>
    <message>
        <source>To &amp;Invoice</source>
        <translation>&amp;Facturer</translation>
    </message>
    <message>
        <source>Invoi&amp;ces...</source>
        <translation>Fact&amp;ures...</translation>
    </message>
    <message>
        <source>Sa&amp;veQuote</source>
        <translation>Enregistrer la &amp;soumission</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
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
