-- Fundamentals of Nursing: chapters 001 to 005.
-- ClassicItem: key, step, need, stem, options A to D, correct option, rationale.
-- AlternateItem: key, step, need, page, answer key, rationale.

-- 001 Basic Physical Care

INSERT INTO ClassicItem VALUES ('001001', 'Imp', 'Bas',
  'A client who {!hint}cannot move independently{/!hint} after a stroke is on bed rest. Which action best prevents a pressure injury?',
  'Reposition the client at least every 2 hours and document the schedule',
  'Massage reddened areas over bony prominences every shift',
  'Keep the head of the bed raised to 60 degrees at all times',
  'Place a rubber ring under the sacrum',
  1,
  'Regular repositioning, at least every 2 hours, relieves pressure on the tissue over bony prominences and is the most effective measure. Massaging reddened areas can damage the underlying tissue, a raised head of bed above 30 degrees increases shear on the sacrum, and ring cushions reduce circulation to the area they surround.');

INSERT INTO ClassicItem VALUES ('001002', 'Imp', 'Saf',
  'The nurse is caring for a client with {!hint}diarrhea caused by <i>Clostridioides difficile</i>{/!hint}. How should the nurse clean the hands after leaving the room?',
  'Rub an alcohol-based hand sanitizer over all surfaces until dry',
  'Wash with soap and running water for at least 20 seconds',
  'Apply chlorhexidine wipes to the hands and forearms',
  'Remove the gloves; hand hygiene is not needed when gloves were worn',
  2,
  'Spores of <i>C. difficile</i> are not destroyed by alcohol. Washing with soap and water removes them mechanically. Hand hygiene is required after glove removal because gloves can have small defects and hands are contaminated during removal.');

INSERT INTO ClassicItem VALUES ('001003', 'Imp', 'Saf',
  'After caring for a client on contact precautions, the nurse removes the personal protective equipment. Which item should the nurse {!hint}remove first{/!hint}?',
  'Gown',
  'Mask',
  'Gloves',
  'Goggles',
  3,
  'Gloves are the most contaminated item and are removed first, followed by goggles or face shield, gown and mask, and then hand hygiene. This order limits contamination of the nurse''s hands and face.');

INSERT INTO ClassicItem VALUES ('001004', 'Imp', 'Red',
  'A client with {!gloss}dysphagia{/!gloss} after a stroke is about to eat lunch. Which position should the nurse use {!hint}to reduce the risk of aspiration{/!hint}?',
  'Semi-Fowler''s position with the head turned toward the unaffected side',
  'Supine with the head on one pillow',
  'Side-lying on the affected side',
  'Upright at 90 degrees with the chin tucked slightly when swallowing',
  4,
  'Sitting fully upright with the chin slightly tucked closes the airway during swallowing and directs food toward the esophagus. The client’s head stays raised for 30 minutes after the meal.');

INSERT INTO ClassicItem VALUES ('001005', 'Ass', 'Red',
  'On inspecting the sacrum of a client, the nurse notes {!hint}a shallow open area with a pink wound bed and no slough{/!hint}. How should the nurse document this finding?',
  'Stage 1 pressure injury',
  'Stage 3 pressure injury',
  'Stage 2 pressure injury',
  'Unstageable pressure injury',
  3,
  'A stage 2 pressure injury is partial-thickness skin loss with exposed dermis; the wound bed is pink or red and moist, without slough. Stage 1 is intact skin with non-blanchable redness; stage 3 is full-thickness loss with visible fat; an unstageable injury has a base obscured by slough or eschar.');

INSERT INTO ClassicItem VALUES ('001006', 'Pla', 'Saf',
  'An 82-year-old client {!hint}gets up several times each night to urinate{/!hint}. Which measure should the nurse include in the plan of care to prevent a fall?',
  'Keep the bed in the lowest position with the call light and a night light within reach',
  'Raise all four side rails during the night',
  'Apply a vest restraint at bedtime',
  'Give a sedative at bedtime so the client sleeps through the night',
  1,
  'A low bed, a call light within reach and a night light reduce the risk of injury while allowing the client to get up safely. Restraints and four raised side rails increase the risk of serious injury when the client tries to climb out, and sedatives add confusion and unsteadiness.');

INSERT INTO ClassicItem VALUES ('001007', 'Imp', 'Saf',
  'The nurse is helping a client with {!hint}right-sided weakness{/!hint} move from the bed to a wheelchair. Where should the nurse place the wheelchair?',
  'On the client''s left side, angled toward the head of the bed',
  'On the client''s right side, parallel to the bed',
  'At the foot of the bed, facing the client',
  'Behind the nurse, so the nurse can pivot the client',
  1,
  'The wheelchair is placed on the client''s strong side so the client can bear weight and pivot on the stronger leg. Angling the chair toward the head of the bed shortens the distance of the pivot.');

INSERT INTO ClassicItem VALUES ('001008', 'Imp', 'Bas',
  'The nurse is preparing to give a {!hint}cleansing enema{/!hint} to an adult client. In which position should the nurse place the client?',
  'Right side-lying with both knees straight',
  'Prone with a pillow under the hips',
  'Left side-lying with the right knee flexed',
  'Sitting on the toilet',
  3,
  'The left Sims'' position lets the solution flow by gravity along the natural curve of the rectum and sigmoid colon. Giving an enema while the client sits on the toilet prevents the solution from reaching the upper colon.');

INSERT INTO ClassicItem VALUES ('001009', 'Pla', 'Bas',
  'A client reports {!hint}difficulty falling asleep in the hospital{/!hint}. Which intervention should the nurse plan first?',
  'Ask the provider for a prescription for a hypnotic',
  'Follow the client''s usual bedtime routine and reduce noise and light at night',
  'Encourage a long nap in the afternoon',
  'Offer a cup of coffee with the evening snack',
  2,
  'Nonpharmacological measures that keep the client''s own routine and a quiet, dark environment are tried first. Caffeine and long daytime naps interfere with sleep at night; hypnotics carry risks such as confusion and falls.');

INSERT INTO ClassicItem VALUES ('001010', 'Imp', 'Bas',
  'The nurse is giving oral care to an {!hint}unconscious{/!hint} client. Which action is most important?',
  'Use a generous amount of water to rinse the mouth',
  'Position the client on the side with the head turned toward the nurse',
  'Place the client supine with the head of the bed flat',
  'Use lemon-glycerin swabs to moisten the mucous membranes',
  2,
  'The side-lying position allows fluid to drain out of the mouth and prevents aspiration; suction should be ready. Large amounts of fluid increase the risk of aspiration, and lemon-glycerin swabs dry the mucosa and erode tooth enamel.');

INSERT INTO AlternateItem VALUES ('001011', 'Imp', 'Saf',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client has an indwelling urinary catheter. Which actions help prevent a catheter-associated urinary tract infection? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Perform hand hygiene before handling the catheter or drainage bag<br>
<input type="checkbox" name="2"> Keep the drainage bag below the level of the bladder<br>
<input type="checkbox" name="3"> Irrigate the catheter once every day<br>
<input type="checkbox" name="4"> Disconnect the tubing to obtain urine specimens<br>
<input type="checkbox" name="5"> Secure the catheter to the client''s thigh<br>
</form>
</font></body></html>',
  'N1:1,2,5',
  'Hand hygiene, a closed drainage system kept below the bladder, and securing the catheter to prevent movement and urethral trauma reduce infection. Routine irrigation and opening the closed system introduce organisms; specimens are taken from the sampling port.');

-- 002 Basic Psychosocial Needs

INSERT INTO ClassicItem VALUES ('002001', 'Imp', 'Psy',
  'The evening before surgery a client says, {!hint}"I''m afraid I won''t wake up."{/!hint} Which response by the nurse is most therapeutic?',
  '"You are worried about the anesthesia. Tell me more about what concerns you."',
  '"Don''t worry, your surgeon does this operation every day."',
  '"Everyone feels that way. You will be fine."',
  '"Why do you think you won''t wake up?"',
  1,
  'Reflecting the feeling and inviting the client to say more is therapeutic. False reassurance and generalisations dismiss the concern, and "why" questions can make the client defensive.');

INSERT INTO ClassicItem VALUES ('002002', 'Ana', 'Cop',
  'A client who learned two days ago that she has advanced ovarian cancer {!hint}is making plans for a long trip next summer{/!hint} and says the biopsy must be wrong. Which stage of grief is the client showing?',
  'Anger',
  'Bargaining',
  'Denial',
  'Acceptance',
  3,
  'Refusing to believe the diagnosis and planning as if it were not true is denial, a normal early response that protects the client from overwhelming news. The nurse accepts the response without arguing and stays available.');

INSERT INTO ClassicItem VALUES ('002003', 'Imp', 'Man',
  'The nurse must explain a procedure to a client who {!hint}speaks little English{/!hint}. The client''s 12-year-old daughter, who is fluent, is at the bedside. What should the nurse do?',
  'Ask the daughter to translate, because she knows her mother best',
  'Arrange for a trained medical interpreter',
  'Use gestures and pictures and obtain the client''s signature',
  'Speak slowly and loudly in English',
  2,
  'A trained medical interpreter ensures accurate translation and protects confidentiality. Family members, especially children, may leave out or change information and should not be placed in this role.');

INSERT INTO ClassicItem VALUES ('002004', 'Pla', 'Psy',
  'A client who follows a {!hint}kosher diet{/!hint} is admitted to the unit. Which meal plan respects the client''s dietary practice?',
  'Broiled chicken with rice and green beans',
  'Roast beef with a glass of milk',
  'Shrimp salad with crackers',
  'Ham sandwich with cheese',
  1,
  'A kosher diet excludes pork and shellfish and does not combine meat with dairy products at the same meal. Chicken served with rice and vegetables meets these rules.');

INSERT INTO ClassicItem VALUES ('002005', 'Eva', 'Cop',
  'A client had a mastectomy 3 days ago. Which statement shows that the client is {!hint}beginning to accept the change in body image{/!hint}?',
  '"I looked at my incision this morning while you changed the dressing."',
  '"I''ll never let my husband see me like this."',
  '"I don''t want to talk about the surgery."',
  '"Please keep the dressing on until I go home."',
  1,
  'Looking at the surgical site is an early sign that the client is beginning to integrate the change. Avoiding the subject or the site suggests the client is not yet ready.');

INSERT INTO ClassicItem VALUES ('002006', 'Ana', 'Man',
  'Using Maslow''s hierarchy of needs, which client problem should the nurse address {!hint}first{/!hint}?',
  'Fear related to an unfamiliar hospital environment',
  'Social isolation related to visiting restrictions',
  'Ineffective airway clearance related to thick secretions',
  'Low self-esteem related to loss of a job',
  3,
  'Physiological needs, and airway above all, come before safety, love and belonging and esteem needs.');

INSERT INTO ClassicItem VALUES ('002007', 'Imp', 'Psy',
  'A client waiting for a colonoscopy is {!hint}restless and asks many questions about the procedure{/!hint}. The client is showing mild anxiety. Which action is most helpful?',
  'Turn on the television to distract the client',
  'Leave the client alone so that the client can rest',
  'Tell the client that there is nothing to be nervous about',
  'Give brief, accurate information about what the client will experience',
  4,
  'In mild anxiety the client can learn, and clear information about what to expect reduces anxiety. Dismissing the feeling or leaving the client does not address the cause.');

INSERT INTO ClassicItem VALUES ('002008', 'Imp', 'Cop',
  'A client with a new diagnosis of terminal cancer asks, {!hint}"Why would God let this happen to me?"{/!hint} Which action by the nurse is most appropriate?',
  'Explain that illness is not a punishment',
  'Change the subject to the client''s treatment plan',
  'Stay with the client, listen, and offer to contact the chaplain or the client''s spiritual leader',
  'Tell the client that the nurse shares the same faith',
  3,
  'The client is expressing spiritual distress. Presence, active listening and an offer of spiritual support respect the client''s beliefs without imposing the nurse''s own.');

INSERT INTO ClassicItem VALUES ('002009', 'Imp', 'Man',
  'A visitor who says she is the client''s neighbour asks the nurse {!hint}what the client''s diagnosis is{/!hint}. What is the nurse''s best response?',
  '"She has pneumonia, but she is doing much better."',
  '"I''m not able to share information about any client. You may ask the client directly."',
  '"Let me check the chart and I''ll tell you."',
  '"Only her neighbours and family may know that."',
  2,
  'Health information is confidential and may be shared only with people the client has authorised. Directing the visitor to the client protects privacy without being rude.');

INSERT INTO ClassicItem VALUES ('002010', 'Ass', 'Psy',
  'The nurse notices that a client from another culture {!hint}avoids eye contact{/!hint} during the admission interview. What should the nurse do?',
  'Document that the client appears depressed',
  'Ask the client to look at the nurse when speaking',
  'Conclude that the client is not telling the truth',
  'Recognise that eye contact has different meanings across cultures and continue the interview',
  4,
  'In many cultures avoiding direct eye contact is a sign of respect. The nurse does not interpret the behaviour through the nurse''s own cultural lens and clarifies with the client when unsure.');

INSERT INTO AlternateItem VALUES ('002011', 'Ana', 'Cop',
  '<html><head></head><body><font face="Arial" size="3">
<p>A client with end-stage heart failure tells the nurse, "If I can just live to see my grandson graduate in June, I''ll be ready to go."</p>
<p>Type the stage of grief that this statement shows.</p>
<form><input type="text" name="ANSWER" size="20"></form>
</font></body></html>',
  'N2:bargaining',
  'Bargaining is an attempt to postpone the loss by making a deal, often for more time to reach a meaningful event. The nurse listens and supports the client''s hope without giving false reassurance.');

-- 003 Medication and I.V. Administration

INSERT INTO ClassicItem VALUES ('003001', 'Imp', 'Pha',
  'The provider prescribes {!hint}cefazolin 250 mg IM{/!hint}. The vial contains 500 mg in 2 mL after reconstitution. How much should the nurse give?',
  '0.5 mL',
  '1 mL',
  '1.5 mL',
  '2 mL',
  2,
  'Desired dose divided by the dose on hand, times the volume: 250 mg / 500 mg x 2 mL = 1 mL.');

INSERT INTO ClassicItem VALUES ('003002', 'Imp', 'Saf',
  'Before giving a medication, which action best {!hint}confirms the client''s identity{/!hint}?',
  'Ask, "Are you Mr. Jones?"',
  'Compare the client''s name and date of birth on the wristband with the medication record',
  'Check the room number and the name on the door',
  'Ask the client''s roommate',
  2,
  'Two identifiers, such as the name and date of birth, are compared with the medication record. The room number is not an identifier, and a yes-or-no question may be answered yes by a confused or hard-of-hearing client.');

INSERT INTO ClassicItem VALUES ('003003', 'Ass', 'Pha',
  'The nurse checks a peripheral I.V. site and finds the skin around it {!hint}cool, pale and swollen{/!hint}. The infusion has slowed. The nurse recognises which complication?',
  'Phlebitis',
  'Infiltration',
  'Circulatory overload',
  'Air embolism',
  2,
  '{!gloss}Infiltration{/!gloss} is leakage of fluid into the surrounding tissue, which makes the site cool, pale and swollen. The nurse stops the infusion, removes the catheter, elevates the limb and restarts the I.V. in another site.');

INSERT INTO ClassicItem VALUES ('003004', 'Imp', 'Pha',
  'A client''s I.V. site is {!hint}red, warm and tender along the vein{/!hint}. What should the nurse do first?',
  'Slow the infusion to a keep-vein-open rate',
  'Discontinue the infusion and remove the catheter',
  'Flush the catheter with normal saline',
  'Apply a cold compress and continue the infusion',
  2,
  'These are signs of phlebitis. The catheter is removed to stop further irritation of the vein; a warm compress is then applied and the I.V. restarted in the other arm.');

INSERT INTO ClassicItem VALUES ('003005', 'Imp', 'Pha',
  'The nurse is teaching a client about {!hint}sublingual nitroglycerin{/!hint}. Which instruction is correct?',
  'Swallow the tablet with a full glass of water',
  'Place the tablet under the tongue and let it dissolve without swallowing',
  'Chew the tablet before swallowing it',
  'Store the tablets in a plastic pill box',
  2,
  'Sublingual tablets are absorbed through the oral mucosa. The client should not swallow or chew them, and should keep them in their original dark glass bottle to protect them from light and moisture.');

INSERT INTO ClassicItem VALUES ('003006', 'Imp', 'Pha',
  'The nurse is {!hint}mixing regular insulin and NPH insulin{/!hint} in one syringe. Which sequence is correct?',
  'Draw up the NPH insulin first, then the regular insulin',
  'Inject air into the regular vial, draw up the regular insulin, then the NPH insulin',
  'Draw up each insulin in a separate syringe and combine them in a third',
  'Inject air into the NPH vial, inject air into the regular vial, draw up the regular insulin, then the NPH insulin',
  4,
  'Air is injected into the NPH vial without withdrawing, then into the regular vial; the clear regular insulin is drawn up first so that the cloudy NPH insulin does not contaminate the regular vial.');

INSERT INTO ClassicItem VALUES ('003007', 'Imp', 'Pha',
  'The nurse is to give {!hint}iron dextran intramuscularly{/!hint}. Which technique should the nurse use?',
  'Inject into the deltoid muscle with a 25-gauge needle',
  'Massage the site after the injection',
  'Z-track technique in the ventrogluteal muscle',
  'Use the same needle that drew up the medication',
  3,
  'The Z-track technique seals the medication in the muscle and prevents staining and irritation of the subcutaneous tissue. A new needle is used, and the site is not massaged.');

INSERT INTO ClassicItem VALUES ('003008', 'Imp', 'Man',
  'The nurse realises that a client {!hint}received twice the prescribed dose of metoprolol{/!hint}. What should the nurse do first?',
  'Assess the client''s heart rate and blood pressure',
  'Complete an incident report',
  'Notify the pharmacy',
  'Tell the client that an error occurred',
  1,
  'The client''s safety comes first: the nurse assesses for bradycardia and hypotension, then notifies the provider, and then completes the report according to policy.');

INSERT INTO ClassicItem VALUES ('003009', 'Imp', 'Man',
  'The nurse {!hint}cannot read the dose{/!hint} on a handwritten medication order for a client. What should the nurse do?',
  'Give the usual dose listed in the drug reference',
  'Contact the prescriber to clarify the order before giving the medication',
  'Ask another nurse what the order probably says',
  'Withhold the medication and wait for the next shift',
  2,
  'An unclear order is clarified with the prescriber before the medication is given. Guessing, or leaving the problem for the next shift, puts the client at risk.');

INSERT INTO ClassicItem VALUES ('003010', 'Ass', 'Pha',
  'Before giving {!hint}digoxin{/!hint}, the nurse counts an apical pulse of 54 beats per minute. What should the nurse do?',
  'Give the medication and recheck the pulse in one hour',
  'Withhold the medication and notify the provider',
  'Give half the dose',
  'Have the client walk and recheck the pulse',
  2,
  'Digoxin slows the heart rate. It is usually withheld when the apical pulse is below 60 beats per minute in an adult, and the provider is notified.');

INSERT INTO AlternateItem VALUES ('003011', 'Imp', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
The nurse is giving an intramuscular injection in the ventrogluteal site. Click the injection site.
<IMG SRC="hipsite.gif">
</font></body></html>',
  'N3:150,95;196,141',
  'The ventrogluteal site lies in the triangle formed by the greater trochanter, the anterior superior iliac spine and the iliac crest. It is free of large nerves and blood vessels and is the preferred site for most adult intramuscular injections.');

-- 004 Basic Physical Assessment

INSERT INTO ClassicItem VALUES ('004001', 'Ass', 'Pre',
  'Where should the nurse place the stethoscope to {!hint}count an apical pulse{/!hint} in an adult?',
  'Second intercostal space, right sternal border',
  'Fifth intercostal space, left midclavicular line',
  'Fourth intercostal space, left sternal border',
  'Second intercostal space, left sternal border',
  2,
  'The apex of the heart, the point of maximal impulse, lies at the fifth intercostal space in the left midclavicular line in an adult.');

INSERT INTO ClassicItem VALUES ('004002', 'Ass', 'Pre',
  'In which order should the nurse {!hint}assess the abdomen{/!hint}?',
  'Inspection, palpation, percussion, auscultation',
  'Inspection, auscultation, percussion, palpation',
  'Auscultation, inspection, palpation, percussion',
  'Palpation, percussion, auscultation, inspection',
  2,
  'The abdomen is auscultated before it is percussed or palpated, because touching the abdomen can change bowel sounds.');

INSERT INTO ClassicItem VALUES ('004003', 'Ana', 'Red',
  'The nurse measures a blood pressure of 164/96 mm Hg on a client with a large upper arm and realises that {!hint}the cuff was too small{/!hint}. How does this affect the reading?',
  'The reading is falsely low',
  'The reading is falsely high',
  'The cuff size does not affect the reading',
  'Only the diastolic pressure is affected',
  2,
  'A cuff that is too narrow needs more pressure to compress the artery and gives a falsely high reading. The bladder should encircle about 80 percent of the arm.');

INSERT INTO ClassicItem VALUES ('004004', 'Imp', 'Red',
  'A client''s pulse oximeter reads 84% on a finger that {!hint}feels cold{/!hint}. The client is talking comfortably and has pink lips. What should the nurse do first?',
  'Apply oxygen at 6 L/min by face mask',
  'Call the rapid response team',
  'Warm the hand or move the sensor to the earlobe and recheck',
  'Obtain an arterial blood gas',
  3,
  'Poor peripheral perfusion in a cold finger gives a falsely low reading. The client has no other signs of hypoxia, so the nurse first obtains an accurate reading.');

INSERT INTO ClassicItem VALUES ('004005', 'Ass', 'Phy',
  'While auscultating the lungs, the nurse hears {!hint}fine, high-pitched popping sounds at the end of inspiration{/!hint} in the lung bases. How should the nurse document this finding?',
  'Wheezes',
  'Rhonchi',
  'Pleural friction rub',
  'Fine crackles',
  4,
  'Fine crackles are short, high-pitched popping sounds heard at the end of inspiration as collapsed alveoli open; they are common in heart failure and pneumonia.');

INSERT INTO ClassicItem VALUES ('004006', 'Ass', 'Pre',
  'The nurse assesses {!hint}pupillary response{/!hint}. Which technique is correct?',
  'Shine a penlight directly into both eyes at the same time',
  'Darken the room completely and use a bright flashlight',
  'Ask the client to look at the light',
  'Bring the light from the side into one eye and watch both pupils',
  4,
  'The light is brought in from the side while the client looks into the distance. Both pupils are observed: the lit pupil constricts (direct response) and the other constricts as well (consensual response).');

INSERT INTO ClassicItem VALUES ('004007', 'Ass', 'Red',
  'A client who takes antihypertensive medications reports feeling dizzy when getting up. The nurse plans to check for {!gloss}orthostatic hypotension{/!gloss}. Which finding {!hint}confirms it{/!hint}?',
  'Lying 128/80, standing after 3 minutes 104/70 mm Hg',
  'Lying 128/80, standing after 3 minutes 122/78 mm Hg',
  'Lying 128/80, standing after 3 minutes 134/84 mm Hg',
  'Lying 128/80, sitting 126/82 mm Hg',
  1,
  'Orthostatic hypotension is a fall of at least 20 mm Hg systolic or 10 mm Hg diastolic within 3 minutes of standing. A drop from 128 to 104 mm Hg meets the definition.');

INSERT INTO ClassicItem VALUES ('004008', 'Ass', 'Pre',
  'The nurse is assessing skin turgor in an {!hint}85-year-old client{/!hint}. Which site is most reliable?',
  'The back of the hand',
  'The forearm',
  'The calf',
  'The skin over the sternum or below the clavicle',
  4,
  'The skin on the back of the hand and forearm loses elasticity with age and tents even in a well-hydrated older adult. The skin over the sternum or below the clavicle gives a more reliable result.');

INSERT INTO ClassicItem VALUES ('004009', 'Ass', 'Phy',
  'The nurse presses the skin over the tibia of a client with heart failure and finds {!hint}a 6 mm pit that lasts about a minute{/!hint}. How should the nurse grade the <!gloss>edema</!gloss>?',
  '1+',
  '2+',
  '3+',
  '4+',
  3,
  'On the usual scale 1+ is a barely visible 2 mm pit, 2+ is 4 mm, 3+ is about 6 mm and lasts longer, and 4+ is 8 mm or deeper and lasts 2 to 5 minutes.');

INSERT INTO ClassicItem VALUES ('004010', 'Ass', 'Pre',
  'Where should the nurse look for {!gloss}cyanosis{/!gloss} in a client with {!hint}dark skin{/!hint}?',
  'The palms of the hands',
  'The oral mucosa and the conjunctivae',
  'The soles of the feet',
  'The earlobes',
  2,
  'In dark skin, cyanosis is best seen in areas with little pigment: the oral mucous membranes, the conjunctivae and the nail beds, which appear grey or ashen.');

INSERT INTO AlternateItem VALUES ('004011', 'Ana', 'Red',
  '<html><head></head><body><font face="Arial" size="3">
<p>The nurse reviews the morning findings of a client admitted with pneumonia. Which findings require immediate follow-up? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Respiratory rate 30 breaths per minute and labored<br>
<input type="checkbox" name="2"> Oxygen saturation 86% on 2 L/min<br>
<input type="checkbox" name="3"> Temperature 37.3 &deg;C (99.1 &deg;F)<br>
<input type="checkbox" name="4"> New confusion about the day and place<br>
<input type="checkbox" name="5"> Blood pressure 124/78 mm Hg<br>
</form>
</font></body></html>',
  'N1:1,2,4',
  'Rapid, labored breathing, a saturation below 90% on oxygen and new confusion point to worsening hypoxia and possible sepsis and need prompt action. A temperature of 37.3 &deg;C and a blood pressure of 124/78 mm Hg are within expected limits.');

-- 005 The Nursing Process

INSERT INTO ClassicItem VALUES ('005001', 'Ass', 'Man',
  'Which of the following is {!hint}subjective data{/!hint}?',
  'Blood pressure 142/88 mm Hg',
  'Vomited 200 mL of green fluid',
  'Client states, "I feel sick to my stomach."',
  'Skin warm and dry',
  3,
  'Subjective data are what the client says and feels. Measurements and what the nurse observes are objective data.');

INSERT INTO ClassicItem VALUES ('005002', 'Ana', 'Man',
  'Which statement is a {!hint}correctly written nursing diagnosis{/!hint}?',
  'Pneumonia related to bacterial infection',
  'Needs suctioning every 2 hours',
  'Client is uncooperative related to a difficult personality',
  'Ineffective airway clearance related to thick secretions as evidenced by rhonchi and a weak cough',
  4,
  'A nursing diagnosis names a problem the nurse can treat independently, its related factor and its defining characteristics. A medical diagnosis, an intervention or a judgmental statement is not a nursing diagnosis.');

INSERT INTO ClassicItem VALUES ('005003', 'Pla', 'Man',
  'Which goal for a client after hip surgery is {!hint}measurable{/!hint}?',
  'The client will understand how to use a walker',
  'The client will walk 30 metres with a walker three times a day by the day of discharge',
  'The client will feel more confident walking',
  'The nurse will help the client walk',
  2,
  'A measurable goal is client-centred and states a behaviour, a criterion and a time frame. "Understand" and "feel" cannot be observed, and the last statement describes the nurse, not the client.');

INSERT INTO ClassicItem VALUES ('005004', 'Ana', 'Man',
  'After report, which client should the nurse {!hint}see first{/!hint}?',
  'A client with a fractured femur who rates pain 6 of 10',
  'A client with diabetes whose breakfast has arrived',
  'A client 1 day after abdominal surgery who is anxious and has a new respiratory rate of 32',
  'A client who is waiting to be discharged home',
  3,
  'Using the ABCs, a sudden increase in respiratory rate with anxiety after surgery may signal a pulmonary embolism or other breathing problem and takes priority.');

INSERT INTO ClassicItem VALUES ('005005', 'Pla', 'Man',
  'Which task can the registered nurse {!hint}delegate to an unlicensed assistive person{/!hint}?',
  'Teaching a client how to use an incentive spirometer',
  'Measuring and recording the intake and output of a stable client',
  'Assessing a client''s surgical dressing',
  'Evaluating a client''s response to pain medication',
  2,
  'Routine tasks with predictable outcomes for stable clients, such as measuring intake and output, can be delegated. Assessment, teaching and evaluation remain the responsibility of the registered nurse.');

INSERT INTO ClassicItem VALUES ('005006', 'Eva', 'Man',
  'The goal for a client was to walk the length of the hallway by day 3. On day 3 the client {!hint}walks half the hallway before needing to rest{/!hint}. What should the nurse do?',
  'Document that the goal was partially met and revise the plan',
  'Stop the walking program',
  'Document that the goal was met',
  'Ask the provider for a physical therapy referral',
  1,
  'In evaluation, the nurse compares the client''s response with the expected outcome. A goal that is partly met leads the nurse to review the plan and change the interventions or the time frame.');

INSERT INTO ClassicItem VALUES ('005007', 'Ass', 'Man',
  'An automatic cuff shows a blood pressure of {!hint}82/50 mm Hg{/!hint} in a client whose previous readings were around 130/80. The client is alert and has no complaints. What should the nurse do first?',
  'Call the provider immediately',
  'Increase the I.V. rate',
  'Place the client in the Trendelenburg position',
  'Recheck the blood pressure manually',
  4,
  'Data that do not fit the client''s picture are validated before the nurse acts on them. A manual reading confirms or corrects the unexpected value.');

INSERT INTO ClassicItem VALUES ('005008', 'Imp', 'Man',
  'Which nursing action is an {!hint}independent{/!hint} intervention?',
  'Giving morphine for pain',
  'Starting oxygen at 2 L/min',
  'Changing the I.V. fluid to lactated Ringer''s solution',
  'Turning a client every 2 hours to protect the skin',
  4,
  'Independent interventions are actions the nurse may take without a provider''s order, such as repositioning. Medications, oxygen and I.V. fluids need a prescription.');

INSERT INTO ClassicItem VALUES ('005009', 'Imp', 'Man',
  'Which entry in a client''s record is {!hint}documented correctly{/!hint}?',
  'Client seems to be in a bad mood today',
  'Ate well',
  'Client had a good night',
  'Ate 75% of breakfast; states, "I''m not very hungry this morning."',
  4,
  'Documentation is factual, specific and objective and quotes the client''s own words. Vague terms such as "well" or "good" and opinions about mood are not useful.');

INSERT INTO ClassicItem VALUES ('005010', 'Imp', 'Man',
  'The nurse uses SBAR to call a provider about a client whose {!hint}urine output has dropped{/!hint}. Which statement belongs to the "Recommendation" part?',
  '"I am calling about Mr. Lee in room 12."',
  '"His urine output has been 20 mL per hour for the last 3 hours."',
  '"I would like an order for a fluid bolus and a basic metabolic panel."',
  '"He had a bowel resection yesterday and has a history of diabetes."',
  3,
  'SBAR stands for Situation, Background, Assessment and Recommendation. The recommendation states what the nurse believes the client needs.');

INSERT INTO AlternateItem VALUES ('005011', 'Eva', 'Bas',
  '<html><head></head><body><font face="Arial" size="3">
<p>During an 8-hour shift a client drinks 240 mL of juice, 180 mL of tea and 120 mL of water, eats 120 mL of gelatin, and receives 500 mL of I.V. fluid. The client vomits 150 mL.</p>
<p>What is the client''s total intake, in mL, for the shift?</p>
<form><input type="text" name="ANSWER" size="8"> mL</form>
</font></body></html>',
  'N2:1160',
  'Intake includes all oral fluids, foods that are liquid at room temperature and I.V. fluids: 240 + 180 + 120 + 120 + 500 = 1,160 mL. Vomitus is counted as output.');
