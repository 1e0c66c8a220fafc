object VnDBColumnsForm: TVnDBColumnsForm
  Left = 0
  Top = 0
  Width = 347
  Height = 286
  BorderIcons = [biSystemMenu]
  Caption = 'Show Columns'
  Font.Height = -12
  Position = poScreenCenter
  ActiveControl = ColumnsList
  OnClose = FormClose
  OnConstrainedResize = FormConstrainedResize
  OnCreate = FormCreate
  object MainPanel: TVkPanel
    Left = 0
    Top = 0
    Width = 331
    Height = 247
    Align = alClient
    BevelOuter = bvNone
    object FormPanel: TVkPanel
      Left = 8
      Top = 8
      Width = 315
      Height = 234
      Anchors = [akLeft, akTop, akRight, akBottom]
      BevelOuter = bvNone
      object ControlsPanel: TVkPanel
        Left = 0
        Top = 0
        Width = 315
        Height = 198
        Align = alClient
        BevelOuter = bvNone
        object ColumnsGroupBox: TVkGroupBox
          Left = 0
          Top = 0
          Width = 315
          Height = 158
          Align = alClient
          Caption = ' &Visible Columns '
          object ColumnsList: TCheckListBox
            Left = 8
            Top = 16
            Width = 299
            Height = 134
            Anchors = [akLeft, akTop, akRight, akBottom]
            ItemHeight = 13
            OnClickCheck = SettingsChanged
            OnDragDrop = ColumnsListDragDrop
            OnDragOver = ColumnsListDragOver
            OnKeyDown = ColumnsListKeyDown
          end
          object SortedCheckBox: TVkCheckBox
            Left = 11
            Top = 134
            Width = 97
            Height = 17
            Anchors = [akLeft, akBottom]
            Caption = '&Sorted Columns'
            Visible = False
            OnClick = SortedChanged
          end
        end
        object CustomPanel: TVkPanel
          Left = 0
          Top = 158
          Width = 315
          Height = 40
          Align = alBottom
          BevelOuter = bvNone
        end
      end
      object ButtonsPanel: TVkPanel
        Left = 0
        Top = 198
        Width = 315
        Height = 36
        Align = alBottom
        BevelOuter = bvNone
        object OKButton: TVkButton
          Left = 0
          Top = 8
          Width = 75
          Height = 25
          Anchors = [akTop, akRight, akBottom]
          Caption = 'OK'
          Default = True
          ModalResult = 1
        end
        object CancelButton: TVkButton
          Left = 80
          Top = 8
          Width = 75
          Height = 25
          Anchors = [akTop, akRight, akBottom]
          Cancel = True
          Caption = 'Cancel'
          ModalResult = 2
        end
        object ApplyButton: TVkButton
          Left = 160
          Top = 8
          Width = 75
          Height = 25
          Anchors = [akTop, akRight, akBottom]
          Caption = '&Apply'
          OnClick = ApplyButtonClick
        end
        object HelpButton: TVkButton
          Left = 240
          Top = 8
          Width = 75
          Height = 25
          Anchors = [akTop, akRight, akBottom]
          Caption = '&Help'
          OnClick = HelpButtonClick
        end
      end
    end
  end
end
