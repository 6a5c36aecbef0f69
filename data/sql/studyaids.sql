-- Study aids: one section per nursing-topic group ("H..." keys in Contents), plus the two
-- general sections "N001" (Client Needs) and "P001" (The Nursing Process). Each row is one
-- recommended reference, listed in insertion order.

-- The titles are the group headings of v1chapters, which the results report names as weak
-- categories. Medical-Surgical Nursing has two keys, so it gets two sections.
INSERT INTO Contents (ParentContent, StudyAid) VALUES
  ('Fundamentals of Nursing', 'H001'),
  ('Pediatric Nursing', 'H002'),
  ('Psychiatric and Mental Health Nursing', 'H003'),
  ('Maternal-Neonatal Nursing', 'H004'),
  ('Medical-Surgical Nursing', 'H005'),
  ('Medical-Surgical Nursing', 'H006');

INSERT INTO StudyAids (Key, StudyAid) VALUES
  ('H001', '<i>Foundations of Nursing Practice</i>, Unit 3: Hygiene, Mobility and Skin Integrity'),
  ('H001', '<i>Foundations of Nursing Practice</i>, Unit 5: Infection Prevention and Control'),
  ('H001', '<i>Dosage Calculation Made Clear</i>, Chapters 2 to 6: Oral, Parenteral and I.V. Calculations'),
  ('H001', '<i>Health Assessment Across the Life Span</i>, Chapter 4: Vital Signs and General Survey'),
  ('H002', '<i>Nursing Care of Children and Families</i>, Chapter 3: Growth and Development from Infancy to Adolescence'),
  ('H002', '<i>Nursing Care of Children and Families</i>, Chapter 11: Respiratory Problems in Children'),
  ('H002', ' <i>Pediatric Dosage Review</i>, weight-based calculations and safe dose ranges'),
  ('H003', '<i>Psychiatric and Mental Health Nursing Review</i>, Chapter 2: Therapeutic Communication'),
  ('H003', '<i>Psychiatric and Mental Health Nursing Review</i>, Chapter 7: Anxiety, Mood and Psychotic Disorders'),
  ('H003', '<i>Psychotropic Medications for Nurses</i>, antipsychotics, antidepressants and mood stabilisers'),
  ('H004', '<i>Maternity and Newborn Nursing</i>, Unit 2: Antepartum Care and Complications of Pregnancy'),
  ('H004', '<i>Maternity and Newborn Nursing</i>, Unit 3: Labour, Birth and Fetal Monitoring'),
  ('H004', '<i>Maternity and Newborn Nursing</i>, Unit 5: The Postpartum Family and the Normal Newborn'),
  ('H005', '<i>Medical-Surgical Nursing Essentials</i>, Chapter 12: Cardiovascular Disorders and ECG Basics'),
  ('H005', '<i>Medical-Surgical Nursing Essentials</i>, Chapter 15: Respiratory Disorders and Arterial Blood Gases'),
  ('H005', '<i>Medical-Surgical Nursing Essentials</i>, Chapter 18: Endocrine Disorders and Diabetes Management'),
  ('H006', '<i>Fluids, Electrolytes and Acid-Base Balance</i>, a self-study workbook'),
  ('H006', '<i>Oncology Nursing Review</i>, Chapter 4: Chemotherapy, Neutropenia and Bleeding Precautions'),
  ('N001', '<i>Test Plan Review for the PRAVO-RN</i>, Section 1: The Client Needs Categories'),
  ('N001', '<i>Prioritisation, Delegation and Assignment</i>, practice exercises for the licensure examination'),
  ('N001', '<i>Safety and Infection Control</i>, a review of standard and transmission-based precautions'),
  ('P001', '<i>The Nursing Process in Practice</i>, Chapter 1: Assessment and Analysis of Client Data'),
  ('P001', '<i>The Nursing Process in Practice</i>, Chapter 3: Planning, Implementation and Evaluation'),
  ('P001', '<i>Writing Measurable Outcomes</i>, a pocket guide for nursing students');
