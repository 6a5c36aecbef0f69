-- Medical-Surgical Nursing, second part: chapters 025 to 029.

-- 025 Endocrine and Metabolic Disorders

INSERT INTO ClassicItem VALUES ('025001', 'Imp', 'Phy',
  'A client with diabetes is {!hint}shaky and sweaty{/!hint} and has a blood glucose of 52 mg/dL. The client is alert and can swallow. What should the nurse give?',
  '15 g of fast-acting carbohydrate, such as 120 mL of fruit juice, and recheck in 15 minutes',
  'Regular insulin',
  'A large meal with protein and fat',
  'Glucagon intramuscularly',
  1,
  'The rule of 15: 15 g of simple carbohydrate, recheck after 15 minutes, repeat if the glucose is still below 70 mg/dL, then a snack with protein. Glucagon is used when the client cannot swallow safely.' || char(13) || char(10) ||
  'Signs of {!gloss}hypoglycemia{/!gloss} can be masked in clients who take beta blockers.');

INSERT INTO ClassicItem VALUES ('025002', 'Ass', 'Phy',
  'A client with type 1 diabetes has a blood glucose of 520 mg/dL. Which finding supports {!hint}diabetic ketoacidosis{/!hint}?',
  'Deep, rapid respirations and a fruity breath odour',
  'Slow, shallow respirations',
  'Cool, clammy skin and tremors',
  'Weight gain and edema',
  1,
  'Kussmaul respirations are the body''s attempt to blow off CO<sub>2</sub> to compensate for metabolic acidosis; acetone gives the breath a fruity odour.');

INSERT INTO ClassicItem VALUES ('025003', 'Imp', 'Pha',
  'A client is prescribed {!hint}insulin glargine{/!hint} at bedtime and regular insulin before meals. Which instruction is correct?',
  'Do not mix glargine with any other insulin',
  'Mix the glargine with the regular insulin in one syringe',
  'Give glargine only when the glucose is above 200 mg/dL',
  'Shake the glargine vial well before use',
  1,
  'Glargine is a clear, long-acting insulin with no peak. Mixing changes its action, so it is always given alone.');

INSERT INTO ClassicItem VALUES ('025004', 'Pla', 'Pha',
  'A client who takes {!hint}metformin{/!hint} is scheduled for a CT scan with iodinated contrast. What should the nurse plan?',
  'Double the metformin dose on the day of the scan',
  'Give the metformin with the contrast',
  'Hold the metformin as prescribed and check kidney function before it is restarted',
  'Switch the metformin to an evening dose',
  3,
  'Contrast can impair kidney function, and metformin can then accumulate and cause lactic acidosis. It is usually held and restarted after kidney function is confirmed.');

INSERT INTO ClassicItem VALUES ('025005', 'Imp', 'Pha',
  'Which instruction should the nurse give a client starting {!hint}levothyroxine{/!hint}?',
  'Take it at bedtime with a snack',
  'Take it in the morning on an empty stomach, 30 to 60 minutes before breakfast',
  'Stop taking it when you feel better',
  'Take it with your calcium supplement',
  2,
  'Food, calcium and iron reduce absorption. Thyroid replacement is usually lifelong; palpitations, nervousness and insomnia suggest too high a dose.');

INSERT INTO ClassicItem VALUES ('025006', 'Ass', 'Red',
  'After a thyroidectomy a client reports {!gloss}paresthesia{/!gloss} {!hint}around the mouth and in the fingers{/!hint}. Which complication does the nurse suspect?',
  'Thyroid storm',
  'Hypoglycemia',
  'Hyperkalemia',
  'Hypocalcemia from injury to the parathyroid glands',
  4,
  'Tingling around the mouth and in the fingers and positive Chvostek and Trousseau signs indicate hypocalcemia. Calcium gluconate should be available.');

INSERT INTO ClassicItem VALUES ('025007', 'Ana', 'Phy',
  'A client with Addison''s disease has {!hint}severe weakness, a blood pressure of 74/40 mm Hg and a potassium of 6.2 mEq/L{/!hint}. The nurse expects which treatment?',
  'Fluid restriction and furosemide',
  'I.V. hydrocortisone and normal saline',
  'Potassium supplements',
  'Levothyroxine',
  2,
  'Addisonian crisis is a life-threatening lack of cortisol and aldosterone, with hypotension, hyponatremia and {!gloss}hyperkalemia{/!gloss}. Treatment is I.V. hydrocortisone and fluids.');

INSERT INTO ClassicItem VALUES ('025008', 'Pla', 'Man',
  'A client with {!hint}newly diagnosed type 2 diabetes{/!hint} will be discharged tomorrow and is anxious about managing at home. Which action best supports continuity of care?',
  'Arrange a referral to a diabetes education program and follow-up with the primary care provider',
  'Give the client a pamphlet at discharge',
  'Tell the client to call the unit if there are any problems',
  'Postpone the discharge until the client is no longer anxious',
  1,
  'Referral to diabetes education and timely follow-up continue the teaching started in hospital and support self-management at home.');

INSERT INTO ClassicItem VALUES ('025009', 'Pla', 'Phy',
  'A client has the {!hint}syndrome of inappropriate antidiuretic hormone{/!hint} with a serum sodium of 124 mEq/L. Which intervention should the nurse plan?',
  'Restrict fluids as prescribed and monitor for confusion and seizures',
  'Encourage 3 litres of fluid a day',
  'Give hypotonic I.V. fluids',
  'Give desmopressin',
  1,
  'Excess ADH causes water retention and dilutional hyponatremia. Fluids are restricted; falling sodium can cause confusion and seizures.');

INSERT INTO ClassicItem VALUES ('025010', 'Ass', 'Phy',
  'After a head injury a client has {!gloss}polyuria{/!gloss} of 5 litres a day and {!hint}a urine specific gravity of 1.002{/!hint}. Which condition does the nurse suspect?',
  'Syndrome of inappropriate antidiuretic hormone',
  'Diabetic ketoacidosis',
  'Acute kidney injury',
  'Diabetes insipidus',
  4,
  'A lack of ADH causes large volumes of dilute urine. The nurse monitors intake and output, weight and sodium, and desmopressin may be prescribed.');

INSERT INTO AlternateItem VALUES ('025011', 'Ass', 'Phy',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client with diabetes who took insulin but skipped lunch is being assessed. Which findings are consistent with hypoglycemia? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Tremors<br>
<input type="checkbox" name="2"> Diaphoresis<br>
<input type="checkbox" name="3"> Deep, rapid breathing with a fruity odour<br>
<input type="checkbox" name="4"> Confusion<br>
<input type="checkbox" name="5"> Tachycardia<br>
<input type="checkbox" name="6"> Hot, dry skin<br>
</form>
</font></body></html>',
  'N1:1,2,4,5',
  'Hypoglycemia causes adrenergic signs (tremors, sweating, tachycardia) and neurological signs (confusion). Kussmaul breathing with a fruity odour and hot, dry skin point to hyperglycemia and ketoacidosis.');

-- 026 Musculoskeletal Disorders

INSERT INTO ClassicItem VALUES ('026001', 'Imp', 'Red',
  'A client had a {!hint}total hip replacement with a posterior approach{/!hint} yesterday. Which action should the nurse take?',
  'Allow the client to cross the legs when sitting',
  'Turn the client onto the operative side with the legs together',
  'Use a low chair for sitting',
  'Keep an abduction pillow between the legs and avoid hip flexion beyond 90 degrees',
  4,
  'Adduction, internal rotation and flexion beyond 90 degrees can dislocate the new hip. Raised toilet seats and high chairs are used.');

INSERT INTO ClassicItem VALUES ('026002', 'Ass', 'Phy',
  'A client with a tibial fracture in a cast has {!hint}increasing pain that is not relieved by morphine{/!hint} and {!gloss}paresthesia{/!gloss} of the toes. Which complication does the nurse suspect?',
  'Compartment syndrome',
  'Fat embolism',
  'Osteomyelitis',
  'Expected postoperative pain',
  1,
  'Pain out of proportion to the injury, especially on passive stretch, and paresthesia are early signs of compartment syndrome, a surgical emergency.');

INSERT INTO ClassicItem VALUES ('026003', 'Eva', 'Bas',
  'The nurse observes a client {!hint}walking with crutches{/!hint}. Which finding shows correct use?',
  'The client leans on the crutch pads with the armpits',
  'The elbows are fully straight',
  'The client bears weight on the hands, with two to three finger-widths between the axilla and the crutch pad',
  'The crutches are placed 60 cm to the side of each foot',
  3,
  'Weight on the axillae can damage the brachial plexus. The elbows are flexed about 30 degrees and the crutch tips placed about 15 cm to the front and side.');

INSERT INTO ClassicItem VALUES ('026004', 'Imp', 'Pre',
  'A postmenopausal woman asks how to {!hint}prevent osteoporosis{/!hint}. What should the nurse recommend?',
  'Avoid all exercise to prevent fractures',
  'Adequate calcium and vitamin D and regular weight-bearing exercise such as walking',
  'Increase caffeine intake',
  'Swimming is the best exercise for bone density',
  2,
  'Weight-bearing exercise and adequate calcium and vitamin D maintain bone mass. Smoking, heavy alcohol and excess caffeine increase bone loss.');

INSERT INTO ClassicItem VALUES ('026005', 'Imp', 'Pha',
  'Which instruction should the nurse give a client taking {!hint}alendronate{/!hint}?',
  'Take it at bedtime with milk',
  'Lie down after taking it to prevent dizziness',
  'Take it in the morning with a full glass of water and stay upright for 30 minutes',
  'Take it with breakfast and a calcium tablet',
  3,
  'Alendronate irritates the esophagus. It is taken on an empty stomach with plain water, and the client stays upright and does not eat for at least 30 minutes.');

INSERT INTO ClassicItem VALUES ('026006', 'Imp', 'Bas',
  'A client with {!hint}gout{/!hint} asks about diet. Which food should the client limit?',
  'Liver and other organ meats',
  'Low-fat milk',
  'Cherries',
  'Whole-grain bread',
  1,
  'Organ meats, some seafood, beer and sugary drinks are high in purines and raise uric acid. Fluids of 2 to 3 litres a day help excretion.');

INSERT INTO ClassicItem VALUES ('026007', 'Ana', 'Phy',
  'Thirty-six hours after a {!hint}fracture of the femur{/!hint}, a client is confused, short of breath and has <!gloss>petechiae</!gloss> on the chest. Which complication does the nurse suspect?',
  'Alcohol withdrawal',
  'Deep vein thrombosis',
  'Compartment syndrome',
  'Fat embolism syndrome',
  4,
  'Fat {!gloss}embolism{/!gloss} usually occurs 12 to 72 hours after a long-bone fracture, with respiratory distress, altered mental status and petechiae on the chest, axillae and conjunctivae.');

INSERT INTO ClassicItem VALUES ('026008', 'Eva', 'Red',
  'A client is in {!hint}Buck''s traction{/!hint}. Which finding shows that the traction is correctly maintained?',
  'The weights hang freely and the ropes move freely in the pulleys',
  'The weights rest on the floor',
  'The client''s foot presses against the foot of the bed',
  'The weights are removed during repositioning',
  1,
  'Traction works only when the weights hang freely and the ropes move without obstruction. The weights are not removed without an order.');

INSERT INTO ClassicItem VALUES ('026009', 'Imp', 'Bas',
  'A client with {!hint}rheumatoid arthritis{/!hint} has stiffness every morning. What should the nurse suggest?',
  'Stay in bed until the stiffness passes',
  'Avoid moving the joints until noon',
  'Apply ice to all joints each morning',
  'Take a warm shower in the morning and do gentle range-of-motion exercises',
  4,
  'Heat and gentle exercise reduce morning stiffness and maintain joint mobility. Cold is used for acute inflammation.');

INSERT INTO ClassicItem VALUES ('026010', 'Imp', 'Man',
  'A client who signed the consent for a knee replacement tells the nurse, {!hint}"I don''t really understand what they''re going to do."{/!hint} What should the nurse do?',
  'Explain the surgical technique in detail',
  'Tell the client that the consent is already signed',
  'Notify the surgeon that the client needs more information before the surgery',
  'Give the preoperative sedation as prescribed',
  3,
  'Informed consent requires that the client understands the procedure, its risks and its alternatives. Explaining the procedure is the surgeon''s duty; the nurse notifies the surgeon and does not proceed.');

INSERT INTO AlternateItem VALUES ('026011', 'Imp', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client weighing 80 kg is prescribed enoxaparin 1 mg/kg subcutaneously every 12 hours. The prefilled syringe contains 100 mg/mL.</p>
<p>How many mL should the nurse give? Write your answer to one decimal place.</p>
<form><input type="text" name="ANSWER" size="8"> mL</form>
</font></body></html>',
  'N2:0.8',
  '1 mg x 80 kg = 80 mg. 80 mg / 100 mg per mL = 0.8 mL. The air bubble in the prefilled syringe is not expelled.');

-- 027 Neurosensory Disorders

INSERT INTO ClassicItem VALUES ('027001', 'Ass', 'Phy',
  'Which finding is the {!hint}earliest sign{/!hint} of increasing intracranial pressure?',
  'Change in level of consciousness, such as restlessness or confusion',
  'Fixed, dilated pupils',
  'Decerebrate posturing',
  'Widened pulse pressure',
  1,
  'A change in level of consciousness is the most sensitive and earliest sign. Pupil changes, posturing and changes in vital signs appear later.');

INSERT INTO ClassicItem VALUES ('027002', 'Ana', 'Phy',
  'A client with a head injury has a blood pressure of {!hint}180/60 mm Hg, a pulse of 48 and irregular respirations{/!hint}. How does the nurse interpret these findings?',
  'Hypovolemic shock',
  'Pain',
  'Expected findings after a head injury',
  'Cushing''s triad, a late sign of increased intracranial pressure',
  4,
  'Cushing''s triad, a widened pulse pressure with {!gloss}bradycardia{/!gloss} and irregular respirations, indicates severe intracranial pressure and impending herniation.');

INSERT INTO ClassicItem VALUES ('027003', 'Imp', 'Red',
  'A client admitted with a stroke asks for a drink of water. What should the nurse do {!hint}before giving any oral intake{/!hint}?',
  'Perform or obtain a swallow screen according to protocol',
  'Give small sips through a straw',
  'Offer thin liquids only',
  'Place the client supine',
  1,
  'Many clients have {!gloss}dysphagia{/!gloss} after a stroke and are at risk of aspiration. A swallow screen is done before any food, fluid or oral medication.');

INSERT INTO ClassicItem VALUES ('027004', 'Imp', 'Saf',
  'A client begins to have a {!hint}tonic-clonic seizure{/!hint} while sitting in a chair. What should the nurse do?',
  'Ease the client to the floor, protect the head and turn the client on the side',
  'Place a tongue blade between the teeth',
  'Hold the client''s arms and legs still',
  'Give oral fluids as soon as the jerking stops',
  1,
  'The nurse prevents injury, keeps the airway clear by side-lying and times the seizure. Nothing is put in the mouth and the client is not restrained.');

INSERT INTO ClassicItem VALUES ('027005', 'Imp', 'Pha',
  'A client has taken {!hint}phenytoin{/!hint} for a year. Which instruction is important?',
  'Take antacids with each dose',
  'Stop taking the medication if the gums become swollen',
  'Brush and floss carefully and see a dentist regularly',
  'Double the dose if a seizure occurs',
  3,
  'Gingival hyperplasia is a common side effect that good oral hygiene reduces. A rash is reported at once, and antacids reduce absorption.');

INSERT INTO ClassicItem VALUES ('027006', 'Imp', 'Pha',
  'A client with myasthenia gravis takes {!hint}pyridostigmine{/!hint}. When should the client take the medication?',
  'At bedtime',
  'Only when weakness is severe',
  'About 30 to 60 minutes before meals',
  'Immediately after meals',
  3,
  'Taking the medication before meals strengthens the muscles used for chewing and swallowing when they are needed most.');

INSERT INTO ClassicItem VALUES ('027007', 'Imp', 'Phy',
  'A client with a {!hint}spinal cord injury at T4{/!hint} has a sudden pounding headache, a blood pressure of 210/110 mm Hg and flushing above the injury. What should the nurse do first?',
  'Sit the client upright and look for the cause, such as a full bladder',
  'Place the client flat',
  'Give a sedative',
  'Apply cold compresses to the head',
  1,
  'Autonomic dysreflexia is an emergency. Sitting upright lowers the blood pressure; the nurse then removes the trigger, most often a distended bladder or a full bowel.');

INSERT INTO ClassicItem VALUES ('027008', 'Eva', 'Pha',
  'A client with {!hint}open-angle glaucoma{/!hint} uses timolol eye drops. Which statement shows understanding?',
  '"I will use the drops until my vision improves."',
  '"The drops will restore the vision I have lost."',
  '"I need to use the drops every day for the rest of my life to protect my vision."',
  '"I can stop the drops when my eye pressure is normal."',
  3,
  'Glaucoma treatment controls intraocular pressure but cannot restore lost vision, so the drops are used for life.');

INSERT INTO ClassicItem VALUES ('027009', 'Ass', 'Phy',
  'Which symptom is typical of a {!hint}retinal detachment{/!hint}?',
  'Gradual blurring of central vision',
  'A curtain or shadow moving across the field of vision, with flashes and floaters',
  'Severe eye pain with nausea',
  'Halos around lights at night',
  2,
  'Retinal detachment is painless and causes flashes, floaters and a curtain over part of the visual field. It requires urgent treatment.');

INSERT INTO ClassicItem VALUES ('027010', 'Imp', 'Man',
  'A client admitted after a minor stroke {!hint}insists on leaving the hospital against medical advice{/!hint}. The client is alert and oriented. What should the nurse do?',
  'Lock the unit doors',
  'Tell the client that leaving is illegal',
  'Give a sedative so the client will stay',
  'Notify the provider, explain the risks to the client and ask the client to sign the facility''s release form',
  4,
  'A competent adult has the right to refuse treatment. The nurse informs the provider, makes sure the client understands the risks and documents the discussion; restraining or sedating the client would be false imprisonment.');

INSERT INTO AlternateItem VALUES ('027011', 'Ass', 'Phy',
  '<html><head></head><body><font face="Arial" size="3">
The nurse checks the pupils of a client with a head injury. Click the finding that the nurse must report immediately.
<IMG SRC="pupils.gif">
</font></body></html>',
  'N3:170,110;310,170',
  'A newly dilated, nonreactive pupil on one side suggests pressure on the third cranial nerve from a rising intracranial pressure and possible herniation.');

-- 028 Respiratory Disorders

INSERT INTO ClassicItem VALUES ('028001', 'Imp', 'Phy',
  'A client with {!hint}chronic obstructive pulmonary disease{/!hint} is short of breath. Which breathing technique should the nurse teach?',
  'Rapid, shallow breathing',
  'Pursed-lip breathing',
  'Holding the breath for 30 seconds',
  'Breathing into a paper bag',
  2,
  'Pursed-lip breathing prolongs exhalation, keeps the airways open and reduces air trapping.');

INSERT INTO ClassicItem VALUES ('028002', 'Ass', 'Red',
  'The nurse notes {!hint}continuous bubbling in the water-seal chamber{/!hint} of a client''s chest drainage system. What does this indicate?',
  'Normal function',
  'The lung has fully re-expanded',
  'An air leak in the system or from the client''s lung',
  'The suction is set too low',
  3,
  'Continuous bubbling in the water seal means air is entering the system. The nurse checks the connections and the insertion site. Gentle bubbling in the suction chamber is normal.');

INSERT INTO ClassicItem VALUES ('028003', 'Imp', 'Saf',
  'A client is admitted with {!hint}suspected pulmonary tuberculosis{/!hint}. Which precautions should the nurse use?',
  'Airborne precautions in a negative-pressure room with a fitted N95 respirator',
  'Droplet precautions with a surgical mask',
  'Contact precautions with gown and gloves',
  'Standard precautions only',
  1,
  'Tuberculosis spreads by airborne droplet nuclei. The client stays in an airborne infection isolation room, and staff wear fitted N95 or higher respirators.');

INSERT INTO ClassicItem VALUES ('028004', 'Pla', 'Man',
  'The charge nurse is making assignments. Which client is most appropriate to {!hint}assign to a licensed practical nurse{/!hint}?',
  'A client with pneumonia who has a new oxygen saturation of 84%',
  'A client with stable chronic obstructive pulmonary disease who needs scheduled medications',
  'A client admitted 30 minutes ago with a suspected pulmonary embolism',
  'A client who needs discharge teaching on a new inhaler regimen',
  2,
  'A licensed practical nurse can care for stable clients with predictable outcomes. Unstable or newly admitted clients, and initial teaching, need the registered nurse.');

INSERT INTO ClassicItem VALUES ('028005', 'Ass', 'Phy',
  'Two days after a knee replacement a client has {!hint}sudden chest pain and anxiety{/!hint} with {!gloss}dyspnea{/!gloss}. Which complication should the nurse suspect first?',
  'Pulmonary embolism',
  'Pneumonia',
  'Myocardial infarction',
  'Anxiety attack',
  1,
  'Sudden dyspnea, pleuritic chest pain and anxiety after orthopaedic surgery suggest a pulmonary {!gloss}embolism{/!gloss}. The nurse raises the head of the bed, gives oxygen and calls for help.');

INSERT INTO ClassicItem VALUES ('028006', 'Ana', 'Phy',
  'A client''s arterial blood gases are {!hint}pH 7.30, PaCO<sub>2</sub> 58 mm Hg, HCO<sub>3</sub><sup>-</sup> 24 mEq/L{/!hint}. How should the nurse interpret them?',
  'Respiratory alkalosis',
  'Respiratory acidosis',
  'Metabolic acidosis',
  'Metabolic alkalosis',
  2,
  'A low pH with a high PaCO<sub>2</sub> and a normal bicarbonate is uncompensated respiratory acidosis, caused by hypoventilation.' || char(13) ||
  'Over hours to days the kidneys retain bicarbonate to compensate.');

INSERT INTO ClassicItem VALUES ('028007', 'Imp', 'Red',
  'Why does the nurse encourage a client to use an {!hint}incentive spirometer{/!hint} after abdominal surgery?',
  'To strengthen the abdominal muscles',
  'To prevent atelectasis and pneumonia',
  'To measure the client''s oxygen saturation',
  'To reduce incisional pain',
  2,
  'Slow, deep breaths held at full inspiration open the alveoli and prevent {!gloss}atelectasis{/!gloss}. The client uses the device about 10 times an hour while awake.');

INSERT INTO ClassicItem VALUES ('028008', 'Imp', 'Red',
  'The nurse is {!hint}suctioning a tracheostomy{/!hint}. Which action is correct?',
  'Suction for no longer than 10 to 15 seconds and hyperoxygenate before and after',
  'Apply suction while inserting the catheter',
  'Suction routinely every hour',
  'Use clean technique with the same catheter all day',
  1,
  'Limiting each pass and giving extra oxygen prevents hypoxia. Suction is applied only on withdrawal, is performed when needed, and uses sterile technique in the hospital.');

INSERT INTO ClassicItem VALUES ('028009', 'Imp', 'Pha',
  'A client uses an {!hint}inhaled corticosteroid{/!hint}. Which instruction should the nurse give?',
  'Use it as a rescue inhaler during an attack',
  'Rinse the mouth and spit after each use',
  'Stop it when the client has no symptoms',
  'Take it only before exercise',
  2,
  'Rinsing removes drug from the mouth and prevents oral candidiasis. Inhaled corticosteroids control inflammation and are taken daily, not for acute attacks.');

INSERT INTO ClassicItem VALUES ('028010', 'Imp', 'Red',
  'How should the nurse position a client for a {!hint}thoracentesis{/!hint}?',
  'Prone with the arms at the sides',
  'Supine with the head of the bed flat',
  'Sitting on the edge of the bed, leaning forward over an overbed table',
  'Trendelenburg position',
  3,
  'Leaning forward spreads the ribs and allows access to the pleural fluid. The client must not cough or move during the procedure.');

INSERT INTO AlternateItem VALUES ('028011', 'Pla', 'Man',
  '<html><head></head><body><font face="Arial" size="3">
<p>The registered nurse is caring for a stable client with pneumonia. Which tasks may the nurse delegate to an unlicensed assistive person? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Measure and record vital signs<br>
<input type="checkbox" name="2"> Teach the client to use the incentive spirometer<br>
<input type="checkbox" name="3"> Help the client walk in the hallway<br>
<input type="checkbox" name="4"> Assess the client''s lung sounds<br>
<input type="checkbox" name="5"> Record the client''s fluid intake<br>
</form>
</font></body></html>',
  'N1:1,3,5',
  'Routine vital signs, ambulation and recording intake of a stable client can be delegated. Teaching and assessment require the judgment of the registered nurse.');

-- 029 Genitourinary Disorders

INSERT INTO ClassicItem VALUES ('029001', 'Ana', 'Phy',
  'A client with acute kidney injury has a {!hint}potassium of 6.8 mEq/L and peaked T waves{/!hint}. What does the nurse recognise?',
  'Hypokalemia',
  'Hypercalcemia',
  'Dangerous hyperkalemia that needs immediate treatment',
  'An expected finding in kidney injury',
  3,
  'Peaked T waves show the effect of {!gloss}hyperkalemia{/!gloss} on the heart, with a risk of fatal dysrhythmias. Calcium gluconate, insulin with glucose and potassium-binding agents or dialysis may be used.');

INSERT INTO ClassicItem VALUES ('029002', 'Ass', 'Red',
  'A client has an {!hint}arteriovenous fistula{/!hint} in the left arm for hemodialysis. How should the nurse check that it is patent?',
  'Take the blood pressure in the left arm',
  'Check the capillary refill of the right hand',
  'Draw blood from the fistula',
  'Palpate for a thrill and auscultate for a bruit',
  4,
  'A palpable thrill and an audible bruit show blood flow through the fistula. Blood pressures, venipunctures and tight clothing on that arm are avoided.');

INSERT INTO ClassicItem VALUES ('029003', 'Eva', 'Phy',
  'A client on {!hint}peritoneal dialysis{/!hint} has cloudy dialysate outflow and abdominal tenderness. What does the nurse suspect?',
  'Normal outflow',
  'Peritonitis',
  'Dehydration',
  'Catheter displacement only',
  2,
  'Cloudy effluent is an early sign of peritonitis. A sample is sent for culture and the provider notified.');

INSERT INTO ClassicItem VALUES ('029004', 'Imp', 'Pre',
  'Which instruction should the nurse give a woman to {!hint}prevent urinary tract infections{/!hint}?',
  'Wipe from back to front after using the toilet',
  'Take bubble baths daily',
  'Void after intercourse and drink plenty of fluids',
  'Hold urine as long as possible',
  3,
  'Voiding after intercourse flushes bacteria from the urethra, and fluids dilute urine. Wiping from front to back and avoiding irritants such as bubble baths also help.');

INSERT INTO ClassicItem VALUES ('029005', 'Imp', 'Phy',
  'A client has {!hint}renal colic from a kidney stone{/!hint}. What should the nurse do?',
  'Restrict fluids',
  'Keep the client on strict bed rest',
  'Give prescribed analgesics, encourage fluids and strain all urine',
  'Apply ice to the flank',
  3,
  'Pain control, fluids and walking help the stone pass. Straining the urine catches the stone for analysis.');

INSERT INTO ClassicItem VALUES ('029006', 'Eva', 'Red',
  'A client has {!hint}continuous bladder irrigation{/!hint} after a transurethral resection of the prostate. Which finding should the nurse report?',
  'Light pink urine',
  'Bright red urine with clots and decreased outflow',
  'Bladder spasms relieved by medication',
  'Urge to void around the catheter',
  2,
  'Bright red urine with clots suggests arterial bleeding, and decreased outflow suggests obstruction of the catheter. The irrigation rate is adjusted to keep the urine light pink.');

INSERT INTO ClassicItem VALUES ('029007', 'Imp', 'Bas',
  'A client with {!hint}chronic kidney disease{/!hint} asks about diet. Which food should the nurse tell the client to limit?',
  'White rice',
  'Apples',
  'Bananas and oranges',
  'Green beans',
  3,
  'Bananas and oranges are high in potassium, which the kidneys cannot excrete well. Phosphorus, sodium and fluids are also limited as prescribed.');

INSERT INTO ClassicItem VALUES ('029008', 'Ass', 'Bas',
  'A client has {!hint}not voided for 7 hours{/!hint} after surgery and reports lower abdominal discomfort. What should the nurse do first?',
  'Assess the bladder with a bladder scanner or by palpation',
  'Insert an indwelling catheter',
  'Encourage 1 litre of fluid',
  'Give a diuretic',
  1,
  'The nurse first assesses for urinary retention. Noninvasive measures such as privacy and running water are tried before catheterisation.');

INSERT INTO ClassicItem VALUES ('029009', 'Imp', 'Pha',
  'A client is prescribed {!hint}phenazopyridine{/!hint} for dysuria. What should the nurse tell the client?',
  'The medication cures the infection',
  'The urine will turn reddish-orange',
  'Take the medication for 3 months',
  'Stop drinking fluids',
  2,
  'Phenazopyridine is a urinary analgesic that colours the urine orange and may stain contact lenses and clothing. It does not treat infection.');

INSERT INTO ClassicItem VALUES ('029010', 'Imp', 'Pre',
  'When should the nurse teach a young man to perform a {!hint}testicular self-examination{/!hint}?',
  'Once a year before bed',
  'Only when he feels pain',
  'Monthly, during or after a warm shower',
  'Weekly, in a cold room',
  3,
  'Warmth relaxes the scrotum, making a small, painless lump easier to feel. Testicular cancer is most common between ages 15 and 35.');

INSERT INTO AlternateItem VALUES ('029011', 'Ass', 'Red',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client has continuous bladder irrigation. During the shift 3,200 mL of irrigation solution was infused, and the drainage bag was emptied of 4,050 mL.</p>
<p>What is the client''s actual urine output, in mL?</p>
<form><input type="text" name="ANSWER" size="8"> mL</form>
</font></body></html>',
  'N2:850',
  'The urine output is the total drainage minus the irrigant infused: 4,050 - 3,200 = 850 mL.');
