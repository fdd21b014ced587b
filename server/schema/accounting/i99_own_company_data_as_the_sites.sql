-- The books name the dealer as its invoices do: the accounting's own company data of each
-- site are the site's name, address and tax numbers (the demo had kept another company's).
UPDATE sajat_cegadatok
   SET cegnev = (SELECT s.name FROM site s WHERE s.code = sajat_cegadatok.telephely),
       irszam = (SELECT s.postcode FROM site s WHERE s.code = sajat_cegadatok.telephely),
       varos = (SELECT s.city FROM site s WHERE s.code = sajat_cegadatok.telephely),
       cim = (SELECT s.address FROM site s WHERE s.code = sajat_cegadatok.telephely),
       adoszam = (SELECT s.tax_number FROM site s WHERE s.code = sajat_cegadatok.telephely),
       euadoszam = (SELECT s.eu_tax_number FROM site s WHERE s.code = sajat_cegadatok.telephely)
 WHERE EXISTS (SELECT 1 FROM site s WHERE s.code = sajat_cegadatok.telephely);
