<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>Dialogs</name>
    <message>
        <source>Keep in catalogue</source>
        <translation>Garder au catalogue</translation>
    </message>
    <message>
        <source>The part was not kept in the catalogue: %1</source>
        <translation>La pièce n&apos;a pas été gardée au catalogue : %1</translation>
    </message>
    <message>
        <source>Disk Drive Dialog</source>
        <translation>Unité de disque</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>Fabricant :</translation>
    </message>
    <message>
        <source>Capacity:</source>
        <translation>Capacité :</translation>
    </message>
    <message>
        <source>Access Time:</source>
        <translation>Accès :</translation>
    </message>
    <message>
        <source>Floppy</source>
        <translation>Disquette</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Disk Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Prix :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select either floppy or fixed drive.</source>
        <translation>Choisissez un lecteur de disquettes ou un disque fixe.</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>%1: %2 is not a whole number. Type digits only, such as 2.</source>
        <translation>%1 : %2 n&apos;est pas un nombre entier. Tapez des chiffres seulement, par exemple 2.</translation>
    </message>
    <message>
        <source>%1: %2 is more than the field can hold. Type a whole number from -32768 to 32767.</source>
        <translation>%1 : %2 dépasse ce que le champ peut contenir. Tapez un nombre entier de -32768 à 32767.</translation>
    </message>
    <message>
        <source>%1: %2 is more than the quotation can hold. Type a number %3.</source>
        <translation>%1 : %2 dépasse ce que la soumission peut contenir. Tapez un nombre %3.</translation>
    </message>
    <message>
        <source>%1: %2 is not a number. Type it as %3.</source>
        <translation>%1 : %2 n&apos;est pas un nombre. Tapez-le ainsi : %3.</translation>
    </message>
    <message>
        <source>%1: %2 is not a number. Type digits only, such as 2.</source>
        <translation>%1 : %2 n&apos;est pas un nombre. Tapez des chiffres seulement, par exemple 2.</translation>
    </message>
    <message>
        <source>%1: %2 is not a number. Type digits with a point before the decimals, such as 1299.00.</source>
        <translation>%1 : %2 n&apos;est pas un nombre. Tapez des chiffres avec un point avant les décimales, par exemple 1299.00.</translation>
    </message>
    <message>
        <source>%1: %2 is neither yes nor no. Type YES or NO (TRUE or FALSE will do too, in any case), or leave it empty for NO.</source>
        <translation>%1 : %2 n&apos;est ni oui ni non. Tapez YES ou NO (TRUE ou FALSE conviennent aussi, en majuscules ou en minuscules), ou laissez vide pour NO.</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Facture</translation>
    </message>
    <message>
        <source>Invoice number:</source>
        <translation>N° de facture :</translation>
    </message>
    <message>
        <source>Invoice date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Customer name:</source>
        <translation>Nom du client :</translation>
    </message>
    <message>
        <source>Billing address:</source>
        <translation>Facturer à :</translation>
    </message>
    <message>
        <source>Payment terms:</source>
        <translation>Modalités :</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Adresse de facturation</translation>
    </message>
    <message>
        <source>Please enter the customer&apos;s name.</source>
        <translation>Veuillez entrer le nom du client.</translation>
    </message>
    <message>
        <source>Please enter the invoice date as YYYY-MM-DD, for example %1.</source>
        <translation>Veuillez entrer la date de la facture sous la forme AAAA-MM-JJ, par exemple %1.</translation>
    </message>
    <message>
        <source>Monitor   Dialog</source>
        <translation>Moniteur</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
    <message>
        <source>Dot Pitch:</source>
        <translation>Pas (mm) :</translation>
    </message>
    <message>
        <source>ClockSpeed:</source>
        <translation>Horloge :</translation>
    </message>
    <message>
        <source>LandMarkSpeed:</source>
        <translation>LandMark :</translation>
    </message>
    <message>
        <source>RAM:</source>
        <translation>RAM :</translation>
    </message>
    <message>
        <source>Max. RAM:</source>
        <translation>RAM max. :</translation>
    </message>
    <message>
        <source>Cache:</source>
        <translation>Cache :</translation>
    </message>
    <message>
        <source>Math. Socket:</source>
        <translation>Coproc. :</translation>
    </message>
    <message>
        <source>Expansion Slot:</source>
        <translation>Connecteurs :</translation>
    </message>
    <message>
        <source>BIOS:</source>
        <translation>BIOS :</translation>
    </message>
    <message>
        <source>Enter the type for the MotherBoard:</source>
        <translation>Entrez le type de la carte mère :</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Power Sup:</source>
        <translation>Alim. :</translation>
    </message>
    <message>
        <source>Size Type:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Soft Touch:</source>
        <translation>Frappe douce :</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Internal:</source>
        <translation>Interne :</translation>
    </message>
    <message>
        <source>Prn Head:</source>
        <translation>Tête :</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Quantité :</translation>
    </message>
    <message>
        <source>Price Each:</source>
        <translation>Prix unit. :</translation>
    </message>
    <message>
        <source>Unused field</source>
        <translation>Champ inutilisé</translation>
    </message>
    <message>
        <source>Paste the part list (Type: Item (Price) lines, or a Type, Item, Price table):</source>
        <translation>Collez la liste (lignes Type: Item (Price), ou tableau Type, Item, Price) :</translation>
    </message>
    <message>
        <source>No part read yet.</source>
        <translation>Aucune pièce lue pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Lines not read:</source>
        <translation>Lignes non lues :</translation>
    </message>
    <message>
        <source>Paste Part List</source>
        <translation>Coller une liste de pièces</translation>
    </message>
    <message>
        <source>1 part read, together %1.</source>
        <translation>1 pièce lue, au total %1.</translation>
    </message>
    <message>
        <source>%1 parts read, together %2.</source>
        <translation>%1 pièces lues, au total %2.</translation>
    </message>
    <message>
        <source>Line %1 (%2): %3</source>
        <translation>Ligne %1 (%2) : %3</translation>
    </message>
    <message>
        <source>The list names no part with a price.</source>
        <translation>La liste ne nomme aucune pièce avec un prix.</translation>
    </message>
    <message>
        <source>1 line was not read; they are listed in the dialog. Make the configuration of the %1 parts read?</source>
        <translation>1 ligne n&apos;a pas été lue; elle figure dans la boîte de dialogue. Faire la configuration des %1 pièces lues?</translation>
    </message>
    <message>
        <source>%1 lines were not read; they are listed in the dialog. Make the configuration of the %2 parts read?</source>
        <translation>%1 lignes n&apos;ont pas été lues; elles figurent dans la boîte de dialogue. Faire la configuration des %2 pièces lues?</translation>
    </message>
</context>
<context>
    <name>zarv::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>zarv::Boxes</name>
    <message>
        <source>There is not enough memory to finish this, so it was stopped. Files it was to write were left as they were. Close other programs, then try again.</source>
        <translation>La mémoire manque pour terminer cette opération; elle a donc été arrêtée. Les fichiers qu&apos;elle devait écrire ont été laissés tels quels. Fermez d&apos;autres programmes, puis réessayez.</translation>
    </message>
    <message>
        <source>ALERT!</source>
        <translation>ALERTE!</translation>
    </message>
</context>
<context>
    <name>zarv::CatalogueWindow</name>
    <message>
        <source>&amp;New Entry...</source>
        <translation>&amp;Nouvelle entrée...</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from the catalogue?</source>
        <translation>Retirer « %1 » du catalogue?</translation>
    </message>
    <message>
        <source>Remove %1 entries from the catalogue?</source>
        <translation>Retirer %1 entrées du catalogue?</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Le fichier %1 ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>zarv::CustomersWindow</name>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>%1 is known only from their invoices, which stay in the register as issued; there is nothing kept to remove.</source>
        <translation>%1 n&apos;est connu que par ses factures, qui restent au registre telles qu&apos;émises; il n&apos;y a rien de conservé à retirer.</translation>
    </message>
    <message>
        <source>Remove the customer %1?</source>
        <translation>Retirer le client %1?</translation>
    </message>
    <message>
        <source>Remove the customer %1? Their invoice stays in the register as issued, with the name and address it showed.</source>
        <translation>Retirer le client %1? Sa facture reste au registre telle qu&apos;émise, avec le nom et l&apos;adresse qu&apos;elle portait.</translation>
    </message>
    <message>
        <source>Remove the customer %1? Their %2 invoices stay in the register as issued, with the name and address each showed.</source>
        <translation>Retirer le client %1? Ses %2 factures restent au registre telles qu&apos;émises, chacune avec le nom et l&apos;adresse qu&apos;elle portait.</translation>
    </message>
</context>
<context>
    <name>zarv::FileName</name>
    <message>
        <source>Please type a file name: the name was empty.</source>
        <translation>Veuillez taper un nom de fichier : le nom était vide.</translation>
    </message>
    <message>
        <source>A file name cannot hold control characters such as a tab.</source>
        <translation>Un nom de fichier ne peut pas contenir de caractères de commande comme une tabulation.</translation>
    </message>
    <message>
        <source>A file name cannot hold &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;: the file must stay in the current folder.</source>
        <translation>Un nom de fichier ne peut contenir ni « / » ni « \ », ni être « . » ou « .. » : le fichier doit rester dans le dossier courant.</translation>
    </message>
</context>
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
    <name>zarv::InvoicesWindow</name>
    <message>
        <source>Invoices</source>
        <translation>Factures</translation>
    </message>
    <message>
        <source>&amp;Find customer or number:</source>
        <translation>&amp;Chercher un client ou un numéro :</translation>
    </message>
    <message>
        <source>Invoices and credit notes</source>
        <translation>Factures et notes de crédit</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>&amp;Reprint</source>
        <translation>&amp;Réimprimer</translation>
    </message>
    <message>
        <source>Credit &amp;Note...</source>
        <translation>&amp;Note de crédit...</translation>
    </message>
    <message>
        <source>&amp;Open PDF</source>
        <translation>&amp;Ouvrir le PDF</translation>
    </message>
    <message>
        <source>&amp;Export CSV</source>
        <translation>&amp;Exporter en CSV</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 by CN%2</source>
        <translation>%1 par CN%2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 of %2 documents</source>
        <translation>%1 documents sur %2</translation>
    </message>
    <message>
        <source>Please select an invoice or credit note first.</source>
        <translation>Veuillez d&apos;abord choisir une facture ou une note de crédit.</translation>
    </message>
    <message>
        <source>The document is no longer in the register.</source>
        <translation>Le document n&apos;est plus dans le registre.</translation>
    </message>
    <message>
        <source>The copy was not written.
</source>
        <translation>La copie n&apos;a pas été écrite.
</translation>
    </message>
    <message>
        <source>A copy of %1 was saved to %2</source>
        <translation>Une copie de %1 a été enregistrée dans %2</translation>
    </message>
    <message>
        <source>A credit note credits an invoice; please select an invoice.</source>
        <translation>Une note de crédit crédite une facture; veuillez choisir une facture.</translation>
    </message>
    <message>
        <source>Invoice No. %1 was credited already, by credit note CN%2.</source>
        <translation>La facture n° %1 a déjà été créditée, par la note de crédit CN%2.</translation>
    </message>
    <message>
        <source>Why is invoice No. %1 credited?</source>
        <translation>Pourquoi la facture n° %1 est-elle créditée?</translation>
    </message>
    <message>
        <source>The reason</source>
        <translation>La raison</translation>
    </message>
    <message>
        <source>No credit note was made.
</source>
        <translation>Aucune note de crédit n&apos;a été faite.
</translation>
    </message>
    <message>
        <source>Credit note CN%1 was saved to %2</source>
        <translation>La note de crédit CN%1 a été enregistrée dans %2</translation>
    </message>
    <message>
        <source>The file %1 is not there any more; Reprint makes a copy.</source>
        <translation>Le fichier %1 n&apos;est plus là; Réimprimer en fait une copie.</translation>
    </message>
    <message>
        <source>No program to show PDF files is set up on this desktop.</source>
        <translation>Aucun programme pour afficher les fichiers PDF n&apos;est installé sur ce bureau.</translation>
    </message>
    <message>
        <source>The list was not written.
</source>
        <translation>La liste n&apos;a pas été écrite.
</translation>
    </message>
    <message>
        <source>%1 documents were saved to %2</source>
        <translation>%1 documents ont été enregistrés dans %2</translation>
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
    <name>zarv::Metrics</name>
    <message>
        <source>No font is installed that can draw the document&apos;s text. Please install one, such as DejaVu Sans (package fonts-dejavu-core).</source>
        <translation>Aucune police installée ne peut dessiner le texte du document. Veuillez en installer une, comme DejaVu Sans (paquet fonts-dejavu-core).</translation>
    </message>
    <message>
        <source>No fixed-pitch font is installed that draws every character at one width, so the quotation&apos;s columns would not line up. Please install one, such as DejaVu Sans Mono (package fonts-dejavu-core) or Liberation Mono (fonts-liberation).</source>
        <translation>Aucune police à chasse fixe, qui dessine chaque caractère sur une même largeur, n&apos;est installée; les colonnes de la soumission ne seraient pas alignées. Veuillez en installer une, comme DejaVu Sans Mono (paquet fonts-dejavu-core) ou Liberation Mono (fonts-liberation).</translation>
    </message>
</context>
<context>
    <name>zarv::NewEntryForm</name>
    <message>
        <source>New Catalogue Entry</source>
        <translation>Nouvelle entrée du catalogue</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>as 1299.50</source>
        <translation>p. ex. 1299.50</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Type :</translation>
    </message>
    <message>
        <source>&amp;Name or type:</source>
        <translation>&amp;Nom ou type :</translation>
    </message>
    <message>
        <source>&amp;Manufacturer:</source>
        <translation>&amp;Fabricant :</translation>
    </message>
    <message>
        <source>&amp;Cost:</source>
        <translation>&amp;Coût :</translation>
    </message>
    <message>
        <source>&amp;Price:</source>
        <translation>&amp;Prix :</translation>
    </message>
    <message>
        <source>N&amp;ote:</source>
        <translation>N&amp;ote :</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>non précisé</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un nombre entier</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a cost (a decimal with a point, as 950.00).</source>
        <translation>« %1 » n&apos;est pas un coût (un nombre décimal avec un point, p. ex. 950.00).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a price (a decimal with a point, as 1299.50).</source>
        <translation>« %1 » n&apos;est pas un prix (un nombre décimal avec un point, p. ex. 1299.50).</translation>
    </message>
    <message>
        <source>The name</source>
        <translation>Le nom</translation>
    </message>
    <message>
        <source>The manufacturer</source>
        <translation>Le fabricant</translation>
    </message>
    <message>
        <source>The note</source>
        <translation>La note</translation>
    </message>
    <message>
        <source>The cost</source>
        <translation>Le coût</translation>
    </message>
    <message>
        <source>The price</source>
        <translation>Le prix</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1 : %2.</translation>
    </message>
    <message>
        <source>The catalogue has a %1 &quot;%2&quot; by &quot;%3&quot; already; change it in the list instead.</source>
        <translation>Le catalogue a déjà un %1 « %2 » de « %3 »; modifiez-le plutôt dans la liste.</translation>
    </message>
    <message>
        <source>The entry was not kept: %1</source>
        <translation>L&apos;entrée n&apos;a pas été conservée : %1</translation>
    </message>
</context>
<context>
    <name>zarv::OwnFiles</name>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 existe déjà. Voulez-vous le remplacer?</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded. Replace it?</source>
        <translation>%1 a été modifié par un autre programme depuis qu&apos;il a été chargé. Le remplacer?</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was saved. Replace it?</source>
        <translation>%1 a été modifié par un autre programme depuis qu&apos;il a été enregistré. Le remplacer?</translation>
    </message>
    <message>
        <source>%1 holds the configuration for %2. Replace it with the configuration for %3?</source>
        <translation>%1 contient la configuration de %2. Le remplacer par la configuration de %3?</translation>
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
    <message>
        <source>

 The shop details cannot be read:
 </source>
        <translation>

 Les renseignements sur le commerce ne peuvent pas être lus :
 </translation>
    </message>
    <message>
        <source>Configure a PC for a customer and quote its price.</source>
        <translation>Configure un PC pour un client et en établit le prix.</translation>
    </message>
    <message>
        <source>The configuration to load at start-up, as Load Default loads one.</source>
        <translation>La configuration à charger au démarrage, comme le fait Charger une configuration.</translation>
    </message>
    <message>
        <source>quorvane: %1
Try &apos;quorvane --help&apos; for more information.
</source>
        <translation>quorvane : %1
Essayez « quorvane --help » pour plus de renseignements.
</translation>
    </message>
    <message>
        <source>only one FILE.CFG can be loaded, not %1.</source>
        <translation>un seul FICHIER.CFG peut être chargé, et non %1.</translation>
    </message>
</context>
<context>
    <name>zarv::RegisterPlace</name>
    <message>
        <source>The register&apos;s place %1 is neither a full path (/...) nor a PostgreSQL address (postgresql://...).</source>
        <translation>L&apos;emplacement du registre %1 n&apos;est ni un chemin complet (/...) ni une adresse PostgreSQL (postgresql://...).</translation>
    </message>
    <message>
        <source> Give it again in Setup &gt; Shop Database...</source>
        <translation> Indiquez-le de nouveau dans Paramètres &gt; Base de données du commerce...</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written.</source>
        <translation>Le fichier des réglages %1 n&apos;a pas pu être écrit.</translation>
    </message>
</context>
<context>
    <name>zarv::Text</name>
    <message>
        <source>%1: the character &quot;%2&quot; (%3) cannot be stored. Configuration files hold only the letters and signs of Western European languages.</source>
        <translation>%1 : le caractère « %2 » (%3) ne peut pas être enregistré. Les fichiers de configuration ne contiennent que les lettres et les signes des langues d&apos;Europe de l&apos;Ouest.</translation>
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
    <message>
        <source>Please select a default configuration you wish to start with.</source>
        <translation>Veuillez choisir la configuration de base par laquelle commencer.</translation>
    </message>
    <message>
        <source>
Loading selected default configuration, please wait ... ...</source>
        <translation>
Chargement de la configuration de base choisie, veuillez patienter... ...</translation>
    </message>
    <message>
        <source>ERROR!</source>
        <translation>ERREUR!</translation>
    </message>
    <message>
        <source>
Loaded configuration file:
   %1
</source>
        <translation>
Fichier de configuration chargé :
   %1
</translation>
    </message>
    <message>
        <source>KeyBoard Dialog</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Sys. Unit Case Dialog</source>
        <translation>Boîtier de l&apos;unité centrale</translation>
    </message>
    <message>
        <source>Other Parts Dialog</source>
        <translation>Autres pièces</translation>
    </message>
    <message>
        <source>FloppyDrive</source>
        <translation>Disquettes</translation>
    </message>
    <message>
        <source>FixedDrive</source>
        <translation>Disque fixe</translation>
    </message>
    <message>
        <source>No default drive specified yet, please start with configuration.</source>
        <translation>Aucune unité de disque n&apos;est encore choisie; commencez par la configuration.</translation>
    </message>
    <message>
        <source>Select a Drive Type:</source>
        <translation>Choisissez un type d&apos;unité :</translation>
    </message>
    <message>
        <source>Mouse Dialog</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>Modem  Dialog</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Printer Dialog</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>
Part list: %1 part taken</source>
        <translation>
Liste de pièces : %1 pièce prise</translation>
    </message>
    <message>
        <source>
Part list: %1 parts taken</source>
        <translation>
Liste de pièces : %1 pièces prises</translation>
    </message>
    <message>
        <source>; %1 line not read (first: line %2)</source>
        <translation>; %1 ligne non lue (première : ligne %2)</translation>
    </message>
    <message>
        <source>; %1 lines not read (first: line %2)</source>
        <translation>; %1 lignes non lues (première : ligne %2)</translation>
    </message>
    <message>
        <source>.
Start Configuration goes through the parts.</source>
        <translation>.
Démarrer la configuration passe les pièces en revue.</translation>
    </message>
    <message>
        <source>Enter a file name (max 8 characters).</source>
        <translation>Entrez un nom de fichier (8 caractères au plus).</translation>
    </message>
    <message>
        <source>the configuration was not saved.</source>
        <translation>la configuration n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>the report was not written.</source>
        <translation>le rapport n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>the printout was not saved.</source>
        <translation>l&apos;imprimé n&apos;a pas été enregistré.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>
%1 was left as it was; %2</source>
        <translation>
%1 a été laissé tel quel; %2</translation>
    </message>
    <message>
        <source>

Do you want to save it in another folder?</source>
        <translation>

Voulez-vous l&apos;enregistrer dans un autre dossier?</translation>
    </message>
    <message>
        <source>Choose a folder to save %1 in</source>
        <translation>Choisissez un dossier où enregistrer %1</translation>
    </message>
    <message>
        <source>Configuration not complete. Please select &apos;Configure&apos;.</source>
        <translation>La configuration n&apos;est pas complète. Veuillez choisir « Configurer ».</translation>
    </message>
    <message>
        <source>The configuration was not saved to %1.</source>
        <translation>La configuration n&apos;a pas été enregistrée dans %1.</translation>
    </message>
    <message>
        <source>The configuration was not saved.</source>
        <translation>La configuration n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>Saving current configuration and price to file:
	%1.

This operation may take a few minutes.  Please wait ...</source>
        <translation>Enregistrement de la configuration et du prix dans le fichier :
	%1.

Cette opération peut prendre quelques minutes. Veuillez patienter...</translation>
    </message>
    <message>
        <source>Do you want to quit now?</source>
        <translation>Voulez-vous quitter maintenant?</translation>
    </message>
    <message>
        <source>
Saved configuration file:
   %1
</source>
        <translation>
Fichier de configuration enregistré :
   %1
</translation>
    </message>
    <message>
        <source>Saving current configuration ...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Do you want to save your work?</source>
        <translation>Voulez-vous enregistrer votre travail?</translation>
    </message>
    <message>
        <source>Are you REALLY sure you want to terminate the session?</source>
        <translation>Voulez-vous VRAIMENT mettre fin à la session?</translation>
    </message>
    <message>
        <source>For suggestions &amp; ordering information, please contact:</source>
        <translation>Pour vos suggestions et pour commander, communiquez avec :</translation>
    </message>
    <message>
        <source>
 To be implemented according to dealer specification.
 Hit Enter to continue ... </source>
        <translation>
 À réaliser selon les besoins du marchand.
 Appuyez sur Entrée pour continuer... </translation>
    </message>
    <message>
        <source>No invoice was made.</source>
        <translation>Aucune facture n&apos;a été faite.</translation>
    </message>
    <message>
        <source> This machine issued invoices from another register; restore it (zarv-cfg register restore BACKUP) or make one with zarv-cfg register init.</source>
        <translation> Ce poste a émis des factures d&apos;un autre registre; restaurez-le (zarv-cfg register restore BACKUP) ou créez-en un avec zarv-cfg register init.</translation>
    </message>
    <message>
        <source>There is no invoice register yet. Start numbering at 000001?</source>
        <translation>Il n&apos;y a pas encore de registre des factures. Commencer la numérotation à 000001?</translation>
    </message>
    <message>
        <source>
%1 was left as it was; no invoice was made.</source>
        <translation>
%1 a été laissé tel quel; aucune facture n&apos;a été faite.</translation>
    </message>
    <message>
        <source>The invoice file %1 was not written.</source>
        <translation>Le fichier de la facture %1 n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>
No invoice was made.</source>
        <translation>
Aucune facture n&apos;a été faite.</translation>
    </message>
    <message>
        <source>The customer was not kept for later invoices.
</source>
        <translation>Le client n&apos;a pas été gardé pour les prochaines factures.
</translation>
    </message>
    <message>
        <source>
 Invoice No. %1 was saved to file:
   %2</source>
        <translation>
 La facture n° %1 a été enregistrée dans le fichier :
   %2</translation>
    </message>
    <message>
        <source>Configuration may not be adequate, do you still want to proceed?</source>
        <translation>La configuration n&apos;est peut-être pas adéquate; voulez-vous quand même continuer?</translation>
    </message>
    <message>
        <source>
 Hit Enter to continue ... </source>
        <translation>
 Appuyez sur Entrée pour continuer... </translation>
    </message>
    <message>
        <source>The quotation was not shown.</source>
        <translation>La soumission n&apos;a pas été affichée.</translation>
    </message>
    <message>
        <source>Sending configuration to Display Window ...</source>
        <translation>Envoi de la configuration à la fenêtre d&apos;affichage...</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Patientez</translation>
    </message>
    <message>
        <source>Ready to proceed?</source>
        <translation>Prêt à continuer?</translation>
    </message>
    <message>
        <source>No report file was written.</source>
        <translation>Aucun fichier de rapport n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The report file %1 was not written.</source>
        <translation>Le fichier de rapport %1 n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>Saving configuration report to file:
   %1  ...</source>
        <translation>Enregistrement du rapport de configuration dans le fichier :
   %1  ...</translation>
    </message>
    <message>
        <source>
Saved report file:
   %1
</source>
        <translation>
Fichier de rapport enregistré :
   %1
</translation>
    </message>
    <message>
        <source>The quotation was not printed.</source>
        <translation>La soumission n&apos;a pas été imprimée.</translation>
    </message>
    <message>
        <source>No default printer is set up. Save the printout as a PDF file instead?</source>
        <translation>Aucune imprimante par défaut n&apos;est installée. Enregistrer plutôt l&apos;imprimé dans un fichier PDF?</translation>
    </message>
    <message>
        <source>Sending configuration to printer, please stand by ...</source>
        <translation>Envoi de la configuration à l&apos;imprimante, veuillez patienter...</translation>
    </message>
    <message>
        <source>The PDF file %1 was not written.</source>
        <translation>Le fichier PDF %1 n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>
 Printout format can be tailored to dealer specification.</source>
        <translation>
 La présentation de l&apos;imprimé peut être adaptée aux besoins du marchand.</translation>
    </message>
    <message>
        <source>
 The printout was saved to file:
   %1</source>
        <translation>
 L&apos;imprimé a été enregistré dans le fichier :
   %1</translation>
    </message>
    <message>
        <source>Enter company name (max 25 characters).</source>
        <translation>Entrez le nom du commerce (25 caractères au plus).</translation>
    </message>
    <message>
        <source>Company name</source>
        <translation>Nom du commerce</translation>
    </message>
    <message>
        <source>Company name has been changed ...</source>
        <translation>Le nom du commerce a été modifié...</translation>
    </message>
    <message>
        <source>Enter Telephone and Fax numbers (max 50 characters).</source>
        <translation>Entrez les numéros de téléphone et de télécopieur (50 caractères au plus).</translation>
    </message>
    <message>
        <source>Telephone and fax</source>
        <translation>Téléphone et télécopieur</translation>
    </message>
    <message>
        <source>Enter current date (Format: DD/MM/YY).</source>
        <translation>Entrez la date du jour (format : JJ/MM/AA).</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Current date has been changed ...</source>
        <translation>La date du jour a été modifiée...</translation>
    </message>
    <message>
        <source>Enter customer name (max 8 characters).</source>
        <translation>Entrez le nom du client (8 caractères au plus).</translation>
    </message>
    <message>
        <source>Customer name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Customer name has been changed ...</source>
        <translation>Le nom du client a été modifié...</translation>
    </message>
    <message>
        <source>
Reset computer configuration ...
You may start a new one.</source>
        <translation>
Configuration de l&apos;ordinateur réinitialisée...
Vous pouvez en commencer une nouvelle.</translation>
    </message>
    <message>
        <source>The shop details were not saved.
</source>
        <translation>Les renseignements sur le commerce n&apos;ont pas été enregistrés.
</translation>
    </message>
    <message>
        <source>Enter the invoice register&apos;s place: the full path of its file, or a PostgreSQL address (postgresql://...). Leave it empty for this machine&apos;s own.</source>
        <translation>Entrez l&apos;emplacement du registre des factures : le chemin complet de son fichier, ou une adresse PostgreSQL (postgresql://...). Laissez-le vide pour celui de ce poste.</translation>
    </message>
    <message>
        <source>Shop database</source>
        <translation>Base de données du commerce</translation>
    </message>
    <message>
        <source>The shop database was not changed.
</source>
        <translation>La base de données du commerce n&apos;a pas été modifiée.
</translation>
    </message>
    <message>
        <source>
The invoice register is now %1.</source>
        <translation>
Le registre des factures est maintenant %1.</translation>
    </message>
    <message>
        <source>

 The shop details cannot be read:
 </source>
        <translation>

 Les renseignements sur le commerce ne peuvent pas être lus :
 </translation>
    </message>
    <message>
        <source>
Welcome to ZARV.

 Hit F1 to get help or examine the menus.</source>
        <translation>
Bienvenue dans ZARV.

 Appuyez sur F1 pour obtenir de l&apos;aide ou parcourez les menus.</translation>
    </message>
    <message>
        <source>Display Window</source>
        <translation>Fenêtre d&apos;affichage</translation>
    </message>
    <message>
        <source>Status Window</source>
        <translation>Fenêtre d&apos;état</translation>
    </message>
    <message>
        <source>  Date:            %1</source>
        <translation>  Date :           %1</translation>
    </message>
    <message>
        <source>  Customer:    %1</source>
        <translation>  Client :     %1</translation>
    </message>
    <message>
        <source>  Total Price:  $%1</source>
        <translation>  Prix total :  %1 $</translation>
    </message>
    <message>
        <source>  Taxes:          %1</source>
        <translation>  Taxes :         %1</translation>
    </message>
    <message>
        <source>
Hit F1 to get help or examine the menus.</source>
        <translation>
Appuyez sur F1 pour obtenir de l&apos;aide ou parcourez les menus.</translation>
    </message>
    <message>
        <source>Cost: $%1  Margin: $%2</source>
        <translation>Coût : %1 $  Marge : %2 $</translation>
    </message>
    <message>
        <source> on %1 of %2 parts</source>
        <translation> sur %1 de %2 pièces</translation>
    </message>
</context>
</TS>
