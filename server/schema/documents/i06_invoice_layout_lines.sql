-- Every line kind of the demo's invoices on the invoice layout "Számla A4" (6301): a labour
-- line without its hourly rate (and a line of no quantity) and a sold vehicle's line, and
-- the rows of the work-order copy of a repair order's invoice.

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630121, 6301, 20, 'szla_shipment', 20, 0, 16777215),
    (630122, 6301, 21, 'szla_tet_ugk', 20, 0, 16777215);

-- A sold vehicle's line reads as an article's; a labour line as a service's without its
-- hourly rate.
INSERT INTO biz_mezo_copy (from_formm_id, formm_id, forms_id)
SELECT formm_id, formm_id + 180, 630122 FROM biz_mezo WHERE forms_id = 630104
UNION ALL
SELECT formm_id, formm_id + 160, 630121 FROM biz_mezo WHERE forms_id = 630105 AND ertek NOT LIKE '#NE_EGYSEGAR%';

-- The work-order copy: its head, item header, vehicle, sums, VAT block and signatures are
-- those of the invoice itself.
INSERT INTO biz_szekcio_copy (from_forms_id, forms_id, sorsz, spr_nev)
SELECT forms_id, forms_id + 30, sorsz + 30, spr_nev || '_workform' FROM biz_szekcio
 WHERE form_id = 6301 AND spr_nev IN ('szla_fej', 'szla_item_header', 'szla_szerviz_gk', 'szla_lab_ossz',
                                      'szla_lab_afafej', 'szla_lab_afa', 'szla_lab_veg');
INSERT INTO biz_mezo_copy (from_formm_id, formm_id, forms_id)
SELECT m.formm_id, m.formm_id + 500, m.forms_id + 30
  FROM biz_mezo m JOIN biz_szekcio s ON s.forms_id = m.forms_id
 WHERE s.form_id = 6301 AND s.spr_nev IN ('szla_fej', 'szla_item_header', 'szla_szerviz_gk', 'szla_lab_ossz',
                                          'szla_lab_afafej', 'szla_lab_afa', 'szla_lab_veg');
