-- The delivery note layout ("Szállítólevél (A4)") prints what the workshop's notes carry:
-- a fixed-price menu's head, parts and labour, a closing ordered-work line, lines without
-- a quantity, the authority-fee block with the amount payable, the parts / labour /
-- others sums of a workshop note, and the mark of lines priced with an add-on charge.

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (390114, 3901, 13, 'szallev_fcj_ugk', 20, 0, 16777215),
    (390115, 3901, 14, 'szallev_fcj_anyag', 20, 0, 16777215),
    (390116, 3901, 15, 'szallev_fcj_munka', 20, 0, 16777215),
    (390117, 3901, 16, 'szallev_megr_munka', 20, 0, 16777215),
    (390118, 3901, 17, 'szallev_shipment', 20, 0, 16777215),
    (390119, 3901, 18, 'szla_hatosagi_dijak', 22, 0, 15790320),
    (390120, 3901, 19, 'inv_item_deposit', 20, 0, 16777215),
    (390121, 3901, 20, 'szla_fizetendo', 22, 0, 16777215),
    (390122, 3901, 21, 'szallev_parts_sum', 20, 0, 16777215),
    (390123, 3901, 22, 'szallev_lab_sum', 20, 0, 16777215),
    (390124, 3901, 23, 'szallev_others_sum', 20, 0, 16777215),
    (390125, 3901, 24, 'add_charge', 20, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (3901131, 390114, 'C', 'n', '#CIKKNEV#', 1, 2, 18, 468, 'Arial', 8, 'Y', '0', '1', 'Y'),
    (3901132, 390114, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 598, 18, 136, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901141, 390115, 'C', 'n', '#CIKKSZAM#', 1, 20, 18, 102, 'Arial', 8, NULL, '0', '1', NULL),
    (3901142, 390115, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 250, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901143, 390115, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 380, 18, 90, 'Arial', 8, NULL, '1', '1', NULL),
    (3901151, 390116, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 344, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901161, 390117, 'C', 'n', '#CIKKNEV#', 1, 2, 18, 732, 'Arial', 8, 'Y', '0', '1', 'Y'),
    (3901171, 390118, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 608, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901181, 390119, 'V', 'n', 'Hatósági díjak', 3, 2, 18, 400, 'Arial', 8, 'Y', '0', '1', NULL),
    (3901191, 390120, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 344, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901192, 390120, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 598, 18, 136, 'Arial', 8, NULL, '1', '1', NULL),
    (3901201, 390121, 'C', 'n', 'Fizetendő: #FIZETENDO_BRUTTO# #DEVNEM#', 3, 300, 18, 434, 'Arial', 9, 'Y', '1', '1', NULL),
    (3901211, 390122, 'C', 'n', 'Alkatrészek: #PARTS_NETTO#  ÁFA: #PARTS_VAT#  Bruttó: #PARTS_BRUTTO#', 1, 200, 18, 534, 'Arial', 8, NULL, '1', '1', NULL),
    (3901221, 390123, 'C', 'n', 'Munkadíj (#LAB_HOURS# óra): #LAB_NETTO#  ÁFA: #LAB_VAT#  Bruttó: #LAB_BRUTTO#', 1, 200, 18, 534, 'Arial', 8, NULL, '1', '1', NULL),
    (3901231, 390124, 'C', 'n', 'Egyéb: #OTHERS_NETTO#  ÁFA: #OTHERS_VAT#  Bruttó: #OTHERS_BRUTTO#', 1, 200, 18, 534, 'Arial', 8, NULL, '1', '1', NULL),
    (3901241, 390125, 'V', 'n', '(R): felárral vagy első eladási áron számolt tétel', 1, 0, 18, 736, 'Arial', 8, NULL, '0', '1', NULL);
